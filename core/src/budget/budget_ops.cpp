#include <quillane/budget/budget.h>
#include <quillane/budget/deal_memo.h>
#include <quillane/budget/messages.h>
#include <quillane/op_table.h>
#include <quillane/production/schedule.h>
#include <quillane/workspace/workspace.h>

namespace quillane {

namespace {

using budget::OrderedJson;

// The budget an op reads: the one given (through the budget reader), else the session's, not copied.
production::RecordPtr budget_of(Workspace& workspace, Args const& args)
{
    if (args.has("budget"))
        return std::make_shared<OrderedJson const>(production::read_budget(OrderedJson(args.value("budget"))));
    return workspace.budget();
}

std::int64_t days_of(Workspace& workspace, Args const& args)
{
    if (args.has("days"))
        return std::max<std::int64_t>(0, args.integer("days"));
    return budget::deal_days(*workspace.production(), *workspace.scenes());
}

OrderedJson const* find_by(OrderedJson const& list, char const* key, std::string_view id)
{
    if (!list.is_array())
        return nullptr;
    for (auto const& record : list)
        if (record.is_object() && record.contains(key) && record[key] == id)
            return &record;
    return nullptr;
}

std::string title_of(Workspace& workspace, Args const& args)
{
    if (args.has("title"))
        return args.text("title");
    return workspace.document()->title_page.title.value_or("");
}

}

void add_budget_ops(OpTable& ops)
{
    ops.add("budget.lineAmounts", [](Workspace&, Args const& args) {
        // Through the reader's rule, so a quantity or rate out of its bounds is refused, not multiplied.
        auto read = production::read_budget(OrderedJson { { "lines", OrderedJson::array({ OrderedJson(args.object("line")) }) } });
        if (read["lines"].empty())
            return Reply::error(std::string(budget::messages::not_a_line));
        auto amounts = budget::line_amounts(read["lines"][0]);
        return Reply::ok(Json { { "subtotal", Json(budget::money_json(amounts.subtotal)) },
            { "fringes", Json(budget::money_json(amounts.fringes)) }, { "total", Json(budget::money_json(amounts.total)) } });
    });
    ops.add("budget.summary", [](Workspace& workspace, Args const& args) {
        return Reply::ok(Json(budget::summary_json(budget::budget_summary(*budget_of(workspace, args)))));
    });
    // "Draft a budget from the script": the lines only; the estimate takes them while it has none.
    ops.add("budget.draft", [](Workspace& workspace, Args const&) {
        auto board = production::shoot_days(*workspace.production(), *workspace.scenes()).schedule;
        return Reply::ok(Json(budget::draft_lines(*workspace.scenes(), *workspace.production(), board, workspace.environment())));
    });
    ops.add("budget.dealCost", [](Workspace& workspace, Args const& args) {
        auto days = days_of(workspace, args);
        auto cost = budget::deal_cost(OrderedJson(args.object("deal")), days);
        return Reply::ok(Json { { "cost", Json(budget::money_json(cost)) }, { "days", days } });
    });
    ops.add("budget.accountFor", [](Workspace&, Args const& args) {
        return Reply::ok(std::string(budget::account_for(OrderedJson(args.object("contact")))));
    });
    ops.add("budget.linesFromDeals", [](Workspace& workspace, Args const& args) {
        OrderedJson contacts = args.has("contacts") ? OrderedJson(args.array("contacts")) : (*workspace.production()).at("contacts");
        script::IdMaker ids(workspace.environment());
        return Reply::ok(Json(budget::lines_from_deals(*budget_of(workspace, args), contacts, days_of(workspace, args), ids)));
    });
    ops.add("budget.costReport", [](Workspace& workspace, Args const& args) {
        auto report = budget::cost_report(*budget_of(workspace, args), args.text("date"));
        if (!report)
            return Reply::error(std::string(budget::messages::not_a_week));
        return Reply::ok(Json(budget::cost_report_json(*report)));
    });
    ops.add("money.parse", [](Workspace&, Args const& args) {
        auto amount = budget::parse_money(args.text("text"));
        if (!amount)
            return Reply::error(std::string(budget::messages::not_an_amount));
        return Reply::ok(Json(budget::money_json(*amount)));
    });
    // Plain two decimals without a currency ("-0.50"), else as a paper writes it ("$1,250.00", "EUR 12.00").
    ops.add("money.text", [](Workspace&, Args const& args) {
        auto amount = budget::money_of(OrderedJson(args.value("cents")));
        if (!amount)
            return Reply::error(std::string(budget::messages::not_an_amount));
        if (auto currency = args.optional_text("currency"))
            return Reply::ok(budget::currency_amount(*amount, *currency));
        return Reply::ok(budget::plain_amount(*amount));
    });
    // A person's deal memo (their deal when they have one) with the shoot dates they're free for.
    ops.add_bytes("pdf.dealMemo", [](Workspace& workspace, Args const& args, std::span<const std::uint8_t>) {
        auto failed = [] { return BytesReply { Reply::error(std::string(budget::messages::deal_memo_failed)).to_json(), {} }; };
        auto const& production = *workspace.production();
        auto const& record = *workspace.budget();
        OrderedJson const* contact = find_by(production.at("contacts"), "id", args.text("contactId"));
        if (!contact)
            return failed();
        auto deals = record.find("deals");
        OrderedJson const* deal = deals == record.end() ? nullptr : find_by(*deals, "contactId", args.text("contactId"));
        try {
            std::string title = title_of(workspace, args);
            Bytes bytes = budget::deal_memo_pdf(*contact, deal, title,
                budget::shoot_dates(production, *workspace.scenes()), record.at("currency").get<std::string>(), workspace.environment());
            Json answer { { "fileName", budget::deal_memo_file_name(*contact, title) } };
            return BytesReply { Reply::ok(std::move(answer)).to_json(), std::move(bytes) };
        } catch (std::exception const&) {
            return failed();
        }
    });
    ops.add("csv.budget", [](Workspace& workspace, Args const& args) {
        return Reply::ok(Json { { "name", budget::export_title(title_of(workspace, args)) + " - Budget.csv" },
            { "text", budget::budget_csv(*budget_of(workspace, args)) } });
    });
    ops.add("csv.costReport", [](Workspace& workspace, Args const& args) {
        auto record = budget_of(workspace, args);
        auto report = budget::cost_report(*record, args.text("date"));
        if (!report)
            return Reply::error(std::string(budget::messages::not_a_week));
        return Reply::ok(Json { { "name", budget::export_title(title_of(workspace, args)) + " - Cost report " + report->monday + ".csv" },
            { "text", budget::cost_report_csv(*report, (*record)["currency"].get<std::string>()) } });
    });
}

}
