/*
 * Works out what a budget comes to: the amounts of one line, then totals by account, by group and
 * overall, with contingency and what remains. `budget_summary` adds up results from `line_amounts`
 * in an array parallel to the chart, then walks the chart, so accounts come out in chart order
 * whatever the order of the lines. Missing or unreadable amounts fall back to defaults, so a
 * half-filled budget still adds up.
 */
#include <quillane/budget/budget.h>

namespace quillane::budget {

namespace {

// An unreadable value counts like a missing one, so a bad multiplier is taken as 1 and doesn't
// wipe out the line.
Decimal factor(OrderedJson const& line, char const* name, Decimal absent)
{
    auto found = line.find(name);
    if (found == line.end())
        return absent;
    return decimal_of(*found).value_or(absent);
}

Money amount(OrderedJson const& record, char const* name)
{
    auto found = record.find(name);
    return found == record.end() ? Money {} : money_of(*found).value_or(Money {});
}

// The view points into the record's own string and is good only while the record lives unchanged.
std::string_view text_of(OrderedJson const& record, char const* name)
{
    auto found = record.find(name);
    return found != record.end() && found->is_string() ? std::string_view(found->get_ref<std::string const&>()) : std::string_view();
}

// Only a real `true` counts: a missing flag, 1 or "yes" leaves the expense unpaid.
bool is_paid(OrderedJson const& expense)
{
    auto found = expense.find("paid");
    return found != expense.end() && found->is_boolean() && found->get<bool>();
}

// The static empty array lets callers loop over the reference without checking that the list
// exists.
OrderedJson const& list(OrderedJson const& budget, char const* name)
{
    static OrderedJson const empty = OrderedJson::array();
    auto found = budget.find(name);
    return found != budget.end() && found->is_array() ? *found : empty;
}

}

// Fringes are a percentage of the subtotal, the 2 shifting by two decimal places. Rate 100.00,
// quantity 3, multiplier 2 and fringe 20 give 600.00, 120.00 and 720.00.
LineAmounts line_amounts(OrderedJson const& line)
{
    if (!line.is_object())
        return {};
    Money rate = amount(line, "rate");
    Decimal quantity = factor(line, "quantity", {});
    Money subtotal = scale(rate, { quantity, factor(line, "multiplier", Decimal { false, 1, 0 }) });
    Money fringes = scale(subtotal, { factor(line, "fringePct", {}) }, 2);
    return { subtotal, fringes, subtotal + fringes };
}

BudgetSummary budget_summary(OrderedJson const& budget, Expenses expenses)
{
    auto chart = chart_of_accounts();
    std::vector<AccountSummary> by_account(chart.size());
    // Kept apart from the amounts, so an account whose lines all come to zero is still listed.
    std::vector<bool> listed(chart.size(), false);
    for (auto const& line : list(budget, "lines")) {
        int index = chart_index(text_of(line, "account"));
        if (index < 0)
            continue;
        auto& account = by_account[static_cast<std::size_t>(index)];
        auto amounts = line_amounts(line);
        ++account.lines;
        account.subtotal += amounts.subtotal;
        account.fringes += amounts.fringes;
        account.actual += amount(line, "actual");
        listed[static_cast<std::size_t>(index)] = true;
    }
    if (expenses == Expenses::Counted) {
        for (auto const& expense : list(budget, "expenses")) {
            if (!is_paid(expense))
                continue;
            int index = chart_index(text_of(expense, "account"));
            if (index < 0)
                continue;
            // Adds to the actuals typed on the lines. An account without lines gets listed this
            // way with a zero total.
            by_account[static_cast<std::size_t>(index)].actual += amount(expense, "amount");
            listed[static_cast<std::size_t>(index)] = true;
        }
    }
    BudgetSummary out;
    // Groups are listed even when empty, unlike accounts.
    for (auto const& group : account_groups())
        out.groups.push_back({ group, {}, {} });
    for (std::size_t i = 0; i < chart.size(); ++i) {
        if (!listed[i])
            continue;
        auto& account = by_account[i];
        account.account = chart[i];
        account.total = account.subtotal + account.fringes;
        for (auto& group : out.groups)
            if (group.group.id == account.account.group) {
                group.total += account.total;
                group.actual += account.actual;
            }
        out.subtotal += account.total;
        out.actual += account.actual;
        out.accounts.push_back(account);
    }
    // No field means 10 percent, an unreadable one 0. On a subtotal of 1,000.00 the default gives
    // 100.00 and a grand total of 1,100.00; with 300.00 spent, 800.00 remains. Overspending takes
    // the remainder below zero.
    auto contingency = budget.find("contingencyPct");
    Decimal percent = contingency == budget.end() ? Decimal { false, 1, 1 } : decimal_of(*contingency).value_or(Decimal {});
    out.contingency = scale(out.subtotal, { percent }, 2);
    out.grand_total = out.subtotal + out.contingency;
    out.remaining = out.grand_total - out.actual;
    return out;
}

OrderedJson summary_json(BudgetSummary const& summary)
{
    OrderedJson accounts = OrderedJson::array();
    for (auto const& account : summary.accounts)
        accounts.push_back({ { "code", account.account.code }, { "name", account.account.name },
            { "group", account.account.group }, { "lines", account.lines }, { "subtotal", money_json(account.subtotal) },
            { "fringes", money_json(account.fringes) }, { "total", money_json(account.total) },
            { "actual", money_json(account.actual) } });
    OrderedJson groups = OrderedJson::array();
    for (auto const& group : summary.groups)
        groups.push_back({ { "id", group.group.id }, { "label", group.group.label }, { "total", money_json(group.total) },
            { "actual", money_json(group.actual) } });
    return { { "accounts", std::move(accounts) }, { "groups", std::move(groups) }, { "subtotal", money_json(summary.subtotal) },
        { "contingency", money_json(summary.contingency) }, { "grandTotal", money_json(summary.grand_total) },
        { "actual", money_json(summary.actual) }, { "remaining", money_json(summary.remaining) } };
}

}
