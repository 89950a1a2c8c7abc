#pragma once

#include <quillane/budget/chart_of_accounts.h>
#include <quillane/budget/money.h>
#include <quillane/environment.h>
#include <quillane/production/production.h>
#include <quillane/production/scene_list.h>
#include <quillane/script/ids.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The budget: line amounts, the summary by account and group, the first draft from the script and the
// board, deals and what they cost, and the weekly cost report. Every function reads a budget record as
// the budget reader made it.
namespace quillane::budget {

using production::OrderedJson;

struct LineAmounts {
    Money subtotal;
    Money fringes;
    Money total;
};

/// Quantity × rate × multiplier rounded to the cent, then the fringes on that subtotal, rounded.
LineAmounts line_amounts(OrderedJson const& line);

struct AccountSummary {
    Account account;
    std::int64_t lines = 0;
    Money subtotal;
    Money fringes;
    Money total;
    Money actual;
};

struct GroupSummary {
    AccountGroup group;
    Money total;
    Money actual;
};

struct BudgetSummary {
    /// Accounts with lines or paid expenses, in chart order.
    std::vector<AccountSummary> accounts;
    /// All four groups, in chart order.
    std::vector<GroupSummary> groups;
    Money subtotal;
    Money contingency;
    Money grand_total;
    Money actual;
    Money remaining;
};

enum class Expenses { Counted, LeftOut };

BudgetSummary budget_summary(OrderedJson const& budget, Expenses = Expenses::Counted);
OrderedJson summary_json(BudgetSummary const&);

/// The first draft of a budget from the scene list, the production record and the synced board (or
/// nothing before a first pass): cast by their working days, locations by shoot days, the packages per
/// shoot day and an allowance per tagged element. Every rate starts at 0.
OrderedJson draft_lines(production::SceneList const&, OrderedJson const& production,
    std::optional<OrderedJson> const& board, Environment&);

/// The number of shoot days deals are paid for: the board's dated days, else all its days, else 0.
std::int64_t deal_days(OrderedJson const& production, production::SceneList const&);

/// The shoot dates a deal memo lists: the dates of the board's scheduled days, sorted.
std::vector<std::string> shoot_dates(OrderedJson const& production, production::SceneList const&);

/// What the deal costs over `days` shoot days, its kit fee included.
Money deal_cost(OrderedJson const& deal, std::int64_t days);

/// The account a person's pay goes to: 1500 for cast, else by department, then by role.
std::string_view account_for(OrderedJson const& contact);

/// New lines for the deals that aren't in the budget yet, with a kit rental line after each deal
/// that has a kit fee.
OrderedJson lines_from_deals(OrderedJson const& budget, OrderedJson const& contacts, std::int64_t days, script::IdMaker&);

struct CostReportRow {
    /// Empty for the total row.
    std::string code;
    std::string name;
    Money budget;
    Money previous;
    Money this_week;
    Money actual;
    Money committed;
    Money remaining;
    Money variance;
};

struct CostReport {
    std::string monday;
    std::vector<CostReportRow> rows;
    CostReportRow total;
};

/// The week of `date` (Monday to Sunday) against each account's budget; nothing when `date` is not a
/// calendar date.
std::optional<CostReport> cost_report(OrderedJson const& budget, std::string_view date);
OrderedJson cost_report_json(CostReport const&);

/// The budget as spreadsheet rows: each account's lines and its total, then subtotal, contingency and
/// grand total.
std::string budget_csv(OrderedJson const& budget);
std::string cost_report_csv(CostReport const&, std::string_view currency);

/// The title as it starts an exported file's name: path and control characters made blanks, at most
/// 80 characters, "Quillane" when nothing is left.
std::string export_title(std::string_view title);

}
