/*
 * Constant sentences for budget input and changes that are refused. Each is a view of a string
 * literal, so it costs no allocation and stays valid for the whole run.
 */
#pragma once

#include <string_view>

// The sentences of the budget the user may read.
namespace quillane::budget::messages {

// The bound is the one parse_money keeps: below 10^14 cents, which is 10^12 whole units, or 1
// trillion.
inline constexpr std::string_view not_an_amount
    = "Type an amount such as 1,250.50: digits with at most two decimals, below 1 trillion.";
inline constexpr std::string_view not_a_line = "That line doesn't fit the budget: check its account, quantity, units and rate.";
inline constexpr std::string_view not_a_week = "Choose a calendar date for the week of the cost report.";
inline constexpr std::string_view deal_memo_failed = "Could not make the deal memo.";

}

namespace quillane::budget::messages {
inline constexpr std::string_view no_such_list = "There is no such list in the budget.";
inline constexpr std::string_view does_not_fit = "That change doesn't fit the budget, so nothing was changed.";
inline constexpr std::string_view list_full = "That list of the budget is full.";
inline constexpr std::string_view not_a_percentage = "Type a percentage from 0 to 100.";
}
