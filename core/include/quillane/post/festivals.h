#pragma once

#include <quillane/budget/money.h>
#include <quillane/production/production.h>

#include <string>
#include <string_view>
#include <vector>

// Festival submissions and distribution: what they cost, what's due and what came back.
namespace quillane::post {

using production::OrderedJson;

struct FestivalSummary {
    /// Fees of the entries neither planned nor withdrawn.
    budget::Money fees;
    /// Planned entries whose deadline is today or later, soonest first.
    std::vector<OrderedJson const*> upcoming;
    std::vector<OrderedJson const*> waiting;
    /// Accepted or screened.
    std::vector<OrderedJson const*> accepted;
};

/// `today` is a calendar date (YYYY-MM-DD).
FestivalSummary festival_summary(OrderedJson const& entries, std::string_view today);

/// One row per entry in list order; fees with two decimals.
std::string festival_csv(OrderedJson const& entries);

/// The entries by deadline, those without one last, as the view lists them.
std::vector<OrderedJson const*> festivals_by_deadline(OrderedJson const& entries);

}
