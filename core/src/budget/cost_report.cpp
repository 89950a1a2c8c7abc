#include <quillane/budget/budget.h>
#include <quillane/text/calendar_date.h>

#include <algorithm>

namespace quillane::budget {

namespace {

Money amount_of(OrderedJson const& expense)
{
    auto found = expense.find("amount");
    return found == expense.end() ? Money {} : money_of(*found).value_or(Money {});
}

OrderedJson row_json(CostReportRow const& row)
{
    return { { "code", row.code }, { "name", row.name }, { "budget", money_json(row.budget) },
        { "previous", money_json(row.previous) }, { "thisWeek", money_json(row.this_week) }, { "actual", money_json(row.actual) },
        { "committed", money_json(row.committed) }, { "remaining", money_json(row.remaining) },
        { "variance", money_json(row.variance) } };
}

}

std::optional<CostReport> cost_report(OrderedJson const& budget, std::string_view date)
{
    auto weekday = text::day_of_week(date);
    if (!weekday)
        return std::nullopt;
    // Calendar arithmetic on the date itself: Sunday belongs to the week that began six days before.
    auto monday = text::add_days(date, -((*weekday + 6) % 7));
    auto next_monday = monday ? text::add_days(*monday, 7) : std::nullopt;
    if (!monday || !next_monday)
        return std::nullopt;

    auto chart = chart_of_accounts();
    struct Tally {
        bool listed = false;
        Money budget, previous, this_week, committed;
    };
    std::vector<Tally> tallies(chart.size());
    for (auto const& account : budget_summary(budget, Expenses::LeftOut).accounts) {
        auto& tally = tallies[static_cast<std::size_t>(chart_index(account.account.code))];
        tally = { true, account.total, account.actual, {}, {} };
    }
    if (auto expenses = budget.find("expenses"); expenses != budget.end() && expenses->is_array()) {
        for (auto const& expense : *expenses) {
            auto date_field = expense.find("date");
            auto account_field = expense.find("account");
            if (date_field == expense.end() || !date_field->is_string() || account_field == expense.end() || !account_field->is_string())
                continue;
            std::string const& when = date_field->get_ref<std::string const&>();
            int index = chart_index(account_field->get_ref<std::string const&>());
            if (index < 0 || when >= *next_monday)
                continue;
            auto& tally = tallies[static_cast<std::size_t>(index)];
            tally.listed = true;
            auto paid = expense.find("paid");
            if (paid == expense.end() || paid->is_boolean() == false || paid->get<bool>() == false)
                tally.committed += amount_of(expense);
            else if (when < *monday)
                tally.previous += amount_of(expense);
            else
                tally.this_week += amount_of(expense);
        }
    }

    CostReport report;
    report.monday = *monday;
    report.total.name = "Total";
    for (std::size_t i = 0; i < chart.size(); ++i) {
        auto const& tally = tallies[i];
        if (!tally.listed)
            continue;
        CostReportRow row;
        row.code = chart[i].code;
        row.name = chart[i].name;
        row.budget = tally.budget;
        row.previous = tally.previous;
        row.this_week = tally.this_week;
        row.actual = tally.previous + tally.this_week;
        row.committed = tally.committed;
        row.variance = row.budget - row.actual - row.committed;
        row.remaining = std::max(row.variance, Money {});
        auto& total = report.total;
        total.budget += row.budget;
        total.previous += row.previous;
        total.this_week += row.this_week;
        total.actual += row.actual;
        total.committed += row.committed;
        total.remaining += row.remaining;
        total.variance += row.variance;
        report.rows.push_back(std::move(row));
    }
    return report;
}

OrderedJson cost_report_json(CostReport const& report)
{
    OrderedJson rows = OrderedJson::array();
    for (auto const& row : report.rows)
        rows.push_back(row_json(row));
    return { { "monday", report.monday }, { "rows", std::move(rows) }, { "total", row_json(report.total) } };
}

}
