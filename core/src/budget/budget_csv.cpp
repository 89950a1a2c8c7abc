/*
 * Turns a budget or a cost report into CSV text, and a title into the base of an export's file
 * name. The budget export takes its accounts and totals from `budget_summary` and goes back to the
 * raw lines for the detail rows; both multiply a line out through `line_amounts`, so rows and
 * totals agree.
 */
#include <quillane/budget/budget.h>
#include <quillane/project/file_names.h>
#include <quillane/text/csv.h>
#include <quillane/text/utf16.h>
#include <quillane/text/whitespace.h>

namespace quillane::budget {

namespace {

using text::CsvRow;

std::string text_of(OrderedJson const& record, char const* name)
{
    auto found = record.find(name);
    return found != record.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// A missing amount and one `money_of` can't read both print as zero.
std::string amount_cell(OrderedJson const& record, char const* name)
{
    auto found = record.find(name);
    return plain_amount(found == record.end() ? Money {} : money_of(*found).value_or(Money {}));
}

// `absent` has to match what `line_amounts` assumes for a missing field (quantity 0, multiplier 1,
// fringe 0), or the printed factors wouldn't lead to the printed subtotal.
std::string number_cell(OrderedJson const& record, char const* name, std::int64_t absent)
{
    auto found = record.find(name);
    return found == record.end() ? std::to_string(absent) : number_text(*found);
}

}

std::string budget_csv(OrderedJson const& budget)
{
    std::vector<CsvRow> rows;
    rows.push_back({ "Account", "Name", "Description", "Qty", "Units", "x", "Rate", "Subtotal", "Fringe %", "Total", "Actual", "Note" });
    auto summary = budget_summary(budget);
    OrderedJson const empty = OrderedJson::array();
    OrderedJson const& lines = budget.contains("lines") && budget["lines"].is_array() ? budget["lines"] : empty;
    // Lines by account once, so the export stays linear in the number of lines.
    auto chart = chart_of_accounts();
    std::vector<std::vector<OrderedJson const*>> by_account(chart.size());
    for (auto const& line : lines) {
        // A line whose account isn't in the chart gets a negative index and no row, just as the
        // summary leaves it out of the totals.
        int index = chart_index(text_of(line, "account"));
        if (index >= 0)
            by_account[static_cast<std::size_t>(index)].push_back(&line);
    }
    // An account the summary lists for paid expenses alone has no lines here and gets just its
    // total row.
    for (auto const& account : summary.accounts) {
        std::string const code(account.account.code);
        std::string const name(account.account.name);
        for (auto const* line : by_account[static_cast<std::size_t>(chart_index(code))]) {
            auto amounts = line_amounts(*line);
            rows.push_back({ code, name, text_of(*line, "description"), number_cell(*line, "quantity", 0), text_of(*line, "units"),
                number_cell(*line, "multiplier", 1), amount_cell(*line, "rate"), plain_amount(amounts.subtotal),
                number_cell(*line, "fringePct", 0), plain_amount(amounts.total), amount_cell(*line, "actual"),
                text_of(*line, "note") });
        }
        rows.push_back({ code, "Total " + name, "", "", "", "", "", plain_amount(account.subtotal), "",
            plain_amount(account.total), plain_amount(account.actual), "" });
    }
    // The 10 for an absent field is the summary's own default, so the label fits the amount beside
    // it.
    std::string const percent = number_cell(budget, "contingencyPct", 10);
    rows.push_back({ "", "Subtotal", "", "", "", "", "", "", "", plain_amount(summary.subtotal), "", "" });
    rows.push_back({ "", "Contingency " + percent + "%", "", "", "", "", "", "", "", plain_amount(summary.contingency), "", "" });
    rows.push_back({ "", "Grand total", "", "", "", "", "", "", "", plain_amount(summary.grand_total), plain_amount(summary.actual), "" });
    return text::csv_text(rows, text::FormulaGuard::BeforeText);
}

std::string cost_report_csv(CostReport const& report, std::string_view currency)
{
    std::vector<CsvRow> rows;
    rows.push_back({ "Week of " + report.monday + " (" + std::string(currency) + ")" });
    rows.push_back({ "Account", "Name", "Budget", "Previous", "This week", "To date", "Committed", "Remaining", "Variance" });
    auto add = [&rows](CostReportRow const& row) {
        rows.push_back({ row.code, row.name, plain_amount(row.budget), plain_amount(row.previous), plain_amount(row.this_week),
            plain_amount(row.actual), plain_amount(row.committed), plain_amount(row.remaining), plain_amount(row.variance) });
    };
    for (auto const& row : report.rows)
        add(row);
    add(report.total);
    return text::csv_text(rows, text::FormulaGuard::BeforeText);
}

// The cut comes before the trim, so a space left at the 80-unit edge goes too. A title with
// nothing left falls back to the product name.
std::string export_title(std::string_view title)
{
    std::string cut = text::trim(text::cut_utf16(project::download_name(title, "Quillane"), 80));
    return cut.empty() ? "Quillane" : cut;
}

}
