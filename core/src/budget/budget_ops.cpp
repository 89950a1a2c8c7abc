/*
 * Registers the ops that read, change, price and export the budget. An op that changes it builds a
 * whole new budget from the open one with the budget update functions, then hands it to
 * `budget_changed`, which stores it or answers with the refusal. Most reading ops go through
 * `budget_of`, so a caller can ask about a budget of its own without touching the session's.
 * Expected failures come back as error replies with a fixed message.
 */
#include <quillane/budget/budget.h>
#include <quillane/budget/budget_updates.h>
#include <quillane/budget/deal_memo.h>
#include <quillane/budget/messages.h>
#include <quillane/op_table.h>
#include <quillane/production/record_ids.h>
#include <quillane/production/schedule.h>
#include <quillane/text/calendar_date.h>
#include <quillane/workspace/workspace.h>

namespace quillane {

namespace {

using budget::BudgetUpdate;
using budget::OrderedJson;
using budget::Placement;
using budget::append_lines;
using budget::is_budget_collection;
using budget::put_budget_record;
using budget::remove_budget_record;
using budget::set_contingency;
using budget::update_budget_fields;

// The budget an op reads: the one given (through the budget reader), else the session's, not copied.
production::RecordPtr budget_of(Workspace& workspace, Args const& args)
{
    // The returned pointer owns the budget. Where an op writes `*budget_of(...)` inside a call,
    // the temporary pointer lives until that whole statement ends, which is long enough; an op
    // that needs the budget in a later statement has to keep the pointer.
    if (args.has("budget"))
        return std::make_shared<OrderedJson const>(production::read_budget(OrderedJson(args.value("budget"))));
    return workspace.budget();
}

// Days given by the caller win, with anything below zero taken as 0; else they are worked out from
// the production and its scenes.
std::int64_t days_of(Workspace& workspace, Args const& args)
{
    if (args.has("days"))
        return std::max<std::int64_t>(0, args.integer("days"));
    return budget::deal_days(*workspace.production(), *workspace.scenes());
}

// The first match, as a pointer into `list`, so the list must outlive it and stay unchanged. Null
// when there is no match or `list` isn't an array; entries that aren't objects are passed over.
OrderedJson const* find_by(OrderedJson const& list, char const* key, std::string_view id)
{
    if (!list.is_array())
        return nullptr;
    for (auto const& record : list)
        if (record.is_object() && record.contains(key) && record[key] == id)
            return &record;
    return nullptr;
}

// A title given by the caller wins even when it is empty; an untitled document gives an empty
// string.
std::string title_of(Workspace& workspace, Args const& args)
{
    if (args.has("title"))
        return args.text("title");
    return workspace.document()->title_page.title.value_or("");
}

std::string group_key_of(Args const& args)
{
    return args.has("groupKey") ? args.text("groupKey") : "";
}

// A change of the open budget, as one step to undo: the new budget and its version, or the refusal.
Reply budget_changed(Workspace& workspace, BudgetUpdate result, Args const& args)
{
    // The refusal is looked at first, so a refused change never reaches `set_budget`, whatever
    // budget came with it.
    if (result.refusal)
        return Reply::error(std::move(*result.refusal));
    // A result equal to the open budget isn't set again, so a change that alters nothing, such as
    // removing an id that isn't there, leaves no step to undo.
    if (result.budget != *workspace.budget())
        workspace.set_budget(std::make_shared<OrderedJson const>(std::move(result.budget)), group_key_of(args));
    // Both values are read back after the set, so the version belongs to the budget sent with it.
    return Reply::ok(Json { { "budget", Json(*workspace.budget()) }, { "version", workspace.budget_version() } });
}

// The arguments choose the change in a fixed order: `record` first, then `fields`, then removal. A
// call with both `record` and `fields` only puts the record.
Reply update(Workspace& workspace, Args const& args)
{
    std::string const& collection = args.text("collection");
    // This reference is read only while the new budget is being built. By the time
    // `budget_changed` replaces the open budget, the result is a separate value.
    OrderedJson const& current = *workspace.budget();
    if (args.has("record")) {
        auto placement = args.has("first") && args.flag("first") ? Placement::First : Placement::Last;
        return budget_changed(workspace, put_budget_record(current, collection, OrderedJson(args.object("record")), placement), args);
    }
    std::string const& id = args.text("id");
    if (args.has("fields"))
        return budget_changed(workspace, update_budget_fields(current, collection, id, OrderedJson(args.object("fields"))), args);
    // `remove_budget_record` hands back the same budget for an unknown list, without a refusal, so
    // the name has to be checked here. The put and the field update refuse it themselves.
    if (!is_budget_collection(collection))
        return Reply::error(std::string(budget::messages::no_such_list));
    return budget_changed(workspace, { remove_budget_record(current, collection, id), {} }, args);
}

// Each account names its group by id, so a caller can place the flat account list under the
// groups.
Json chart_json()
{
    Json groups = Json::array();
    for (auto const& group : budget::account_groups())
        groups.push_back({ { "id", group.id }, { "label", group.label } });
    Json accounts = Json::array();
    for (auto const& account : budget::chart_of_accounts())
        accounts.push_back({ { "code", account.code }, { "name", account.name }, { "group", account.group } });
    return { { "groups", std::move(groups) }, { "accounts", std::move(accounts) } };
}

}

void add_budget_ops(OpTable& ops)
{
    ops.add("budget.chart", [](Workspace&, Args const&) {
        // Built on the first call and kept, since the chart takes nothing from the workspace or
        // the arguments.
        static Json const chart = chart_json();
        return Reply::ok(chart);
    });
    // `record` puts it (by its id; `first` puts a new one first), `id` with `fields` changes fields
    // (null or '' removes one), `id` alone removes. Deals go by `contactId`.
    ops.add("budget.update", update);
    // The range check is in `set_contingency`; a percentage outside 0 to 100 comes back as a
    // refusal.
    ops.add("budget.setContingency", [](Workspace& workspace, Args const& args) {
        return budget_changed(workspace, set_contingency(*workspace.budget(), args.number("percent")), args);
    });
    // "Start blank" and "Add line": an empty flat line in the account.
    ops.add("budget.addLine", [](Workspace& workspace, Args const& args) {
        // One flat unit at rate 0 adds nothing to the totals until a rate is set. The line still
        // has to pass the same record rule as one sent through `budget.update`.
        OrderedJson line { { "id", production::uuid_id(workspace.environment(), "bl") }, { "account", args.text("account") },
            { "description", "" }, { "quantity", 1 }, { "units", "flat" }, { "rate", 0 } };
        auto id = line["id"].get<std::string>();
        Reply reply = budget_changed(workspace, put_budget_record(*workspace.budget(), "lines", line), args);
        // A refused line was not stored, so its id must not be handed out.
        if (!reply.is_ok())
            return reply;
        // The id was made here, so the answer carries it beside the budget and version; the caller
        // needs it to address the new line.
        Json answer = reply.value();
        answer["id"] = id;
        return Reply::ok(std::move(answer));
    });
    // A deal for a person, paid by the day, its rate still to be set.
    ops.add("budget.addDeal", [](Workspace& workspace, Args const& args) {
        // Deals are keyed by `contactId`, so there is one for each person: a call for somebody who
        // has a deal puts this fresh one in its place. Rate 0 gets through because the update
        // functions use their own deal rule for the open budget.
        OrderedJson deal { { "contactId", args.text("contactId") }, { "rate", 0 }, { "unit", "day" } };
        return budget_changed(workspace, put_budget_record(*workspace.budget(), "deals", deal), args);
    });
    // A new paid receipt, first in the list, dated `date` (the caller's local date).
    ops.add("budget.addExpense", [](Workspace& workspace, Args const& args) {
        // Checked before the record is built, so a bad date doesn't use up an id.
        if (!text::parse_calendar_date(args.text("date")))
            return Reply::error(std::string(budget::messages::does_not_fit));
        // `paid` is set from the start, so the summary can count the expense as soon as its amount
        // is filled in; unpaid ones are passed over there.
        OrderedJson expense { { "id", workspace.ids().make("ex") }, { "kind", "receipt" }, { "date", args.text("date") },
            { "account", "5200" }, { "amount", 0 }, { "vendor", "" }, { "description", "" }, { "paid", true } };
        return budget_changed(workspace, put_budget_record(*workspace.budget(), "expenses", expense, Placement::First), args);
    });
    // "Add" under Releases and permits: an untitled item still needed.
    ops.add("paperwork.add", [](Workspace& workspace, Args const& args) {
        // As with a new line, the id is made here and returned in the answer, and a refusal is
        // passed on without one.
        OrderedJson item { { "id", production::short_id(workspace.environment(), "pw") }, { "kind", "other" }, { "title", "" },
            { "status", "needed" } };
        auto id = item["id"].get<std::string>();
        Reply reply = budget_changed(workspace, put_budget_record(*workspace.budget(), "paperwork", item), args);
        if (!reply.is_ok())
            return reply;
        Json answer = reply.value();
        answer["id"] = id;
        return Reply::ok(std::move(answer));
    });
    // "Draft a budget from the script": taken only while the estimate has no lines.
    ops.add("budget.takeDraft", [](Workspace& workspace, Args const& args) {
        OrderedJson const& current = *workspace.budget();
        // This needs "lines" to be there, as a lookup in a const budget can't add it;
        // `remove_budget_record` keeps the list even when its last line goes. With lines present,
        // the unchanged budget is passed on, so the caller still gets the current budget and
        // version, and nothing is set.
        if (!current["lines"].empty())
            return budget_changed(workspace, { current, {} }, args);
        // The schedule may be absent; `draft_lines` then gives each speaking part one day and
        // leaves out locations and packages.
        auto board = production::shoot_days(*workspace.production(), *workspace.scenes()).schedule;
        auto lines = budget::draft_lines(*workspace.scenes(), *workspace.production(), board, workspace.environment());
        return budget_changed(workspace, { append_lines(current, lines), {} }, args);
    });
    // "Add {n} to the budget lines": the lines from deals not in the budget yet, appended.
    ops.add("budget.addDealLines", [](Workspace& workspace, Args const& args) {
        OrderedJson const& current = *workspace.budget();
        auto days = budget::deal_days(*workspace.production(), *workspace.scenes());
        // These lines are stored, so their ids come from the workspace's own maker.
        auto lines = budget::lines_from_deals(current, (*workspace.production()).at("contacts"), days, workspace.ids());
        return budget_changed(workspace, { append_lines(current, lines), {} }, args);
    });
    ops.add("budget.lineAmounts", [](Workspace&, Args const& args) {
        // Through the reader's rule, so a quantity or rate out of its bounds is refused, not multiplied.
        auto read = production::read_budget(OrderedJson { { "lines", OrderedJson::array({ OrderedJson(args.object("line")) }) } });
        // The reader was handed a budget with this one line; an empty list back means it didn't
        // accept the line.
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
        // Nothing is stored. `budget.takeDraft` runs the same steps again instead of taking these
        // lines back from the caller.
        auto board = production::shoot_days(*workspace.production(), *workspace.scenes()).schedule;
        return Reply::ok(Json(budget::draft_lines(*workspace.scenes(), *workspace.production(), board, workspace.environment())));
    });
    ops.add("budget.dealCost", [](Workspace& workspace, Args const& args) {
        // The days go into the answer too, since they may have been worked out here and not given.
        auto days = days_of(workspace, args);
        auto cost = budget::deal_cost(OrderedJson(args.object("deal")), days);
        return Reply::ok(Json { { "cost", Json(budget::money_json(cost)) }, { "days", days } });
    });
    ops.add("budget.accountFor", [](Workspace&, Args const& args) {
        return Reply::ok(std::string(budget::account_for(OrderedJson(args.object("contact")))));
    });
    ops.add("budget.linesFromDeals", [](Workspace& workspace, Args const& args) {
        // Contacts in the call stand in for the production's whole list; the two aren't merged.
        OrderedJson contacts = args.has("contacts") ? OrderedJson(args.array("contacts")) : (*workspace.production()).at("contacts");
        // A separate id maker, since these lines are only returned: the workspace's own isn't
        // drawn on.
        script::IdMaker ids(workspace.environment());
        return Reply::ok(Json(budget::lines_from_deals(*budget_of(workspace, args), contacts, days_of(workspace, args), ids)));
    });
    ops.add("budget.costReport", [](Workspace& workspace, Args const& args) {
        auto report = budget::cost_report(*budget_of(workspace, args), args.text("date"));
        // A date the report can't place in a week gives no report, and that becomes the error.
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
        // Takes the amount as `cents`, not as typed text; `money.parse` is the op that reads text.
        auto amount = budget::money_of(OrderedJson(args.value("cents")));
        if (!amount)
            return Reply::error(std::string(budget::messages::not_an_amount));
        if (auto currency = args.optional_text("currency"))
            return Reply::ok(budget::currency_amount(*amount, *currency));
        return Reply::ok(budget::plain_amount(*amount));
    });
    // A person's deal memo (their deal when they have one) with the shoot dates they're free for.
    ops.add_bytes("pdf.dealMemo", [](Workspace& workspace, Args const& args, std::span<const std::uint8_t>) {
        // A missing contact and an exception give the same answer: an error reply with no bytes.
        auto failed = [] { return BytesReply { Reply::error(std::string(budget::messages::deal_memo_failed)).to_json(), {} }; };
        auto const& production = *workspace.production();
        auto const& record = *workspace.budget();
        OrderedJson const* contact = find_by(production.at("contacts"), "id", args.text("contactId"));
        if (!contact)
            return failed();
        auto deals = record.find("deals");
        // The "deals" key may be absent, as removing the last deal drops it. Null then tells
        // `deal_memo_pdf` that there is no deal.
        OrderedJson const* deal = deals == record.end() ? nullptr : find_by(*deals, "contactId", args.text("contactId"));
        // Covers the title, the shoot dates, the currency and the file name as well as the PDF, so
        // a throw from any of them becomes the failed reply.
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
        // Kept in a variable because the currency is read from the same budget after the report is
        // made.
        auto record = budget_of(workspace, args);
        auto report = budget::cost_report(*record, args.text("date"));
        if (!report)
            return Reply::error(std::string(budget::messages::not_a_week));
        return Reply::ok(Json { { "name", budget::export_title(title_of(workspace, args)) + " - Cost report " + report->monday + ".csv" },
            { "text", budget::cost_report_csv(*report, (*record)["currency"].get<std::string>()) } });
    });
}

}
