#pragma once

#include <span>
#include <string_view>

// The fixed chart of accounts: four groups and 31 accounts, in the order of every list and report.
namespace quillane::budget {

struct AccountGroup {
    std::string_view id;
    std::string_view label;
};

struct Account {
    std::string_view code;
    std::string_view name;
    std::string_view group;
};

/// "atl" "Above the line", "production", "post", "other", in this order.
std::span<AccountGroup const> account_groups();

/// Every account in chart order, from 1100 "Story & rights" to 5300 "Marketing & festivals".
std::span<Account const> chart_of_accounts();

/// The account's place in the chart, or -1 for a code that is not in it.
int chart_index(std::string_view code);

}
