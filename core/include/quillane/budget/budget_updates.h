#pragma once

#include <quillane/production/production.h>

#include <optional>
#include <string>
#include <string_view>

// The changes the budget views make to the open budget: put, remove or change one line, deal or
// expense, or set the contingency. Each answers the new budget, or its input itself when nothing
// changes; a record that its rule would not keep is refused with a sentence and nothing changes.
namespace quillane::budget {

using production::OrderedJson;

struct BudgetUpdate {
    /// The new budget, or the input itself when nothing changed or the change was refused.
    OrderedJson budget;
    std::optional<std::string> refusal;
};

enum class Placement { Last, First };

/// Whether the budget has such a list: `lines`, `deals` (by `contactId`), `expenses` or `paperwork`.
bool is_budget_collection(std::string_view collection);

/// Puts a record in place of the one with its id, or as a new one at `placement`. A deal of the
/// open budget may have rate 0 (the reader drops it once read back, until a rate is set).
BudgetUpdate put_budget_record(OrderedJson const& budget, std::string_view collection, OrderedJson const& record,
    Placement = Placement::Last);

/// Removes the record with that id; expenses set against a removed line go back to its account.
OrderedJson remove_budget_record(OrderedJson const& budget, std::string_view collection, std::string_view id);

/// Merges the fields into the record with that id: null or empty text removes an optional field
/// (a required text becomes empty), the others replace. An unknown id changes nothing.
BudgetUpdate update_budget_fields(OrderedJson const& budget, std::string_view collection, std::string_view id,
    OrderedJson const& fields);

/// The contingency percentage, 0 to 100.
BudgetUpdate set_contingency(OrderedJson const& budget, double percent);

/// Appends lines (a draft, or the lines from deals) as far as the budget has room.
OrderedJson append_lines(OrderedJson const& budget, OrderedJson const& lines);

}
