/*
 * Registers the operations that export reports as files and those that propose, add and price
 * paperwork and gear. Exports read the workspace and answer with a file name in JSON beside the
 * file's bytes. Operations that add work on a copy of the current record and hand it to
 * stored_budget or stored_production, which replace the workspace's record only when something
 * differs. Paperwork is kept in the budget and gear in the production, so each goes through its
 * own one of the two.
 */
#include <quillane/budget/money.h>
#include <quillane/op_table.h>
#include <quillane/production/messages.h>
#include <quillane/production/record_ids.h>
#include <quillane/production/reports.h>
#include <quillane/production/schedule.h>
#include <quillane/text/iso_time.h>
#include <quillane/text/letter_case.h>
#include <quillane/workspace/workspace.h>

namespace quillane {

namespace {

using production::OrderedJson;

// A document without a title gives an empty string, which is passed on to the file name builders
// as it is.
std::string title_of(Workspace& workspace)
{
    return workspace.document()->title_page.title.value_or("");
}

// For the CSV reports: the text's bytes are copied unchanged into the body, next to the JSON that
// names the file.
BytesReply bytes_answer(std::string file_name, std::string const& text)
{
    return BytesReply { Reply::ok(Json { { "fileName", std::move(file_name) } }).to_json(), Bytes(text.begin(), text.end()) };
}

// For the PDF reports, whose bytes are already in their final form and are moved into the reply.
BytesReply bytes_answer(std::string file_name, Bytes bytes)
{
    return BytesReply { Reply::ok(Json { { "fileName", std::move(file_name) } }).to_json(), std::move(bytes) };
}

// A refusal keeps the shape of a bytes reply: the error is in the JSON part and the body is empty.
BytesReply refused(std::string_view sentence)
{
    return BytesReply { Reply::error(std::string(sentence)).to_json(), {} };
}

// A category that is known to the record, or nothing for "All departments".
std::optional<std::string> category_of(Args const& args)
{
    // An absent category and an empty one mean the same, no filter. The text is handed on as
    // given, without a lookup here.
    auto category = args.optional_text("category");
    if (!category || category->empty())
        return std::nullopt;
    return category;
}

// The schedule asked for by id, else the record's first; nothing when the record has none.
OrderedJson const* schedule_of(OrderedJson const& production, Args const& args, bool& unknown)
{
    // The result points into the production passed in and must not outlive it. With schedules s1
    // and s2, no id gives s1, "s2" gives s2, and "s9" gives null with unknown set. No id and no
    // schedules gives null with unknown false, so callers can tell a wrong id from an empty
    // record.
    unknown = false;
    // Reading a key of a const object does not create it, so "schedules" has to be present, if
    // only as an empty array.
    auto const& schedules = production["schedules"];
    auto wanted = args.optional_text("scheduleId");
    for (auto const& schedule : schedules)
        if (!wanted || schedule["id"] == *wanted)
            return &schedule;
    unknown = wanted.has_value();
    return nullptr;
}

// Comparing first means that an edit without effect does not set the budget again. The answer is
// read back from the workspace after the store, so budget and version describe what is now held.
Json stored_budget(Workspace& workspace, OrderedJson record)
{
    if (record != *workspace.budget())
        workspace.set_budget(std::make_shared<OrderedJson const>(std::move(record)));
    return { { "budget", Json(*workspace.budget()) }, { "version", workspace.budget_version() } };
}

// The production's counterpart of stored_budget, with the same comparison before the store and the
// same reading back after it.
Json stored_production(Workspace& workspace, OrderedJson record)
{
    if (record != *workspace.production())
        workspace.set_production(std::make_shared<OrderedJson const>(std::move(record)));
    return { { "production", Json(*workspace.production()) }, { "version", workspace.production_version() } };
}

// Returns a copy, so callers may append to it without touching the stored budget; a budget without
// the key counts as having no paperwork.
OrderedJson paperwork_of(Workspace& workspace)
{
    auto const& budget = *workspace.budget();
    return budget.contains("paperwork") ? budget["paperwork"] : OrderedJson::array();
}

}

void add_report_ops(OpTable& ops)
{
    ops.add_bytes("report.breakdownSheets", [](Workspace& workspace, Args const& args, std::span<const std::uint8_t>) {
        auto const& scenes = *workspace.scenes();
        // Left unset when no sceneIds are given, which is different from a list that turns out
        // empty; the PDF builder receives that difference.
        std::optional<std::vector<std::string>> ids;
        std::optional<std::string> one_number;
        if (args.has("sceneIds")) {
            ids.emplace();
            // Entries that are not strings are skipped before the count, so ["a", 7] is treated as
            // a request for the single scene "a".
            for (auto const& id : args.array("sceneIds"))
                if (id.is_string())
                    ids->push_back(id.get<std::string>());
            // The scene's number goes to the file name builder only for a single scene; an id that
            // matches no scene leaves it unset.
            if (ids->size() == 1)
                for (std::size_t i = 0; i < scenes.size(); ++i)
                    if (scenes[i].id == ids->front())
                        one_number = production::scene_label_number(scenes, i);
        }
        std::string const title = title_of(workspace);
        return bytes_answer(production::breakdown_sheets_file_name(title, one_number),
            production::breakdown_sheets_pdf(scenes, *workspace.production(), title, ids, workspace.environment()));
    });
    ops.add_bytes("report.elementDetail", [](Workspace& workspace, Args const& args, std::span<const std::uint8_t>) {
        auto category = category_of(args);
        std::string const title = title_of(workspace);
        return bytes_answer(production::element_detail_file_name(*workspace.production(), title, category),
            production::element_detail_pdf(*workspace.scenes(), *workspace.production(), title, category, workspace.environment()));
    });
    ops.add_bytes("report.elements", [](Workspace& workspace, Args const& args, std::span<const std::uint8_t>) {
        auto category = category_of(args);
        auto const& record = *workspace.production();
        // This part of the file name is the category's label in lower case, so a label "Props"
        // gives "props".
        std::string which = category ? text::to_lower(production::category_label(record, *category)) : "elements";
        return bytes_answer(production::breakdown_csv_file_name(title_of(workspace), which),
            production::element_report_csv(record, *workspace.scenes(), category));
    });
    ops.add_bytes("report.breakdownSummary", [](Workspace& workspace, Args const& args, std::span<const std::uint8_t>) {
        auto category = category_of(args);
        auto const& record = *workspace.production();
        // The label goes in front of the fixed words, so "Props" gives "props breakdown summary".
        std::string which = category ? text::to_lower(production::category_label(record, *category)) + " breakdown summary"
                                     : "breakdown summary";
        return bytes_answer(production::breakdown_csv_file_name(title_of(workspace), which),
            production::breakdown_summary_csv(record, *workspace.scenes(), category));
    });
    ops.add_bytes("report.safety", [](Workspace& workspace, Args const&, std::span<const std::uint8_t>) {
        return bytes_answer(production::breakdown_csv_file_name(title_of(workspace), "safety report"),
            production::safety_report_csv(*workspace.production(), *workspace.scenes()));
    });
    ops.add_bytes("report.oneLiner", [](Workspace& workspace, Args const& args, std::span<const std::uint8_t>) {
        bool unknown = false;
        auto const* schedule = schedule_of(*workspace.production(), args, unknown);
        // Only a wrong id is refused. A record without schedules passes a null schedule on, and
        // the report is still made.
        if (unknown)
            return refused(production::messages::no_schedule);
        return bytes_answer(production::breakdown_csv_file_name(title_of(workspace), "one-liner"),
            production::one_liner_csv(*workspace.production(), *workspace.scenes(), schedule));
    });
    ops.add_bytes("report.dailyTotals", [](Workspace& workspace, Args const& args, std::span<const std::uint8_t>) {
        bool unknown = false;
        auto const* schedule = schedule_of(*workspace.production(), args, unknown);
        // The totals need a schedule to dereference, so both a wrong id and a record without
        // schedules are refused here, unlike in the one-liner.
        if (!schedule)
            return refused(production::messages::no_schedule);
        return bytes_answer(production::breakdown_csv_file_name(title_of(workspace), "daily totals"),
            production::daily_totals_csv(*workspace.production(), *workspace.scenes(), *schedule));
    });
    ops.add_bytes("report.gear", [](Workspace& workspace, Args const&, std::span<const std::uint8_t>) {
        auto const& record = *workspace.production();
        return bytes_answer(production::gear_file_name(title_of(workspace)),
            production::gear_csv(record.contains("gear") ? record["gear"] : OrderedJson::array()));
    });

    // Shows the proposals without storing them. The existing paperwork is passed along, as it is
    // when they are added.
    ops.add("paperwork.propose", [](Workspace& workspace, Args const&) {
        return Reply::ok(Json(production::propose_paperwork(*workspace.production(), paperwork_of(workspace), workspace.environment())));
    });
    // "Add {n} the cast and locations need": the proposals appended to the budget's paperwork.
    ops.add("paperwork.addProposed", [](Workspace& workspace, Args const&) {
        OrderedJson paperwork = paperwork_of(workspace);
        auto proposed = production::propose_paperwork(*workspace.production(), paperwork, workspace.environment());
        // All or nothing: 4,997 items and 3 proposals make 5,000 and pass, while 4,998 and 3 are
        // refused before anything is appended. The ceiling is the one put_record uses.
        if (paperwork.size() + proposed.size() > 5'000)
            return Reply::error(std::string(production::messages::collection_full));
        // With nothing to add, the current budget and its version are still answered, so the reply
        // has the same form either way.
        if (proposed.empty())
            return Reply::ok(stored_budget(workspace, *workspace.budget()));
        for (auto& item : proposed)
            paperwork.push_back(std::move(item));
        OrderedJson budget = *workspace.budget();
        budget["paperwork"] = std::move(paperwork);
        // The changed budget goes through read_budget first, so what is compared and stored is the
        // reader's result, not the raw copy.
        return Reply::ok(stored_budget(workspace, production::read_budget(std::move(budget))));
    });
    ops.add("paperwork.due", [](Workspace& workspace, Args const& args) {
        // The caller may name the day; otherwise it is the first ten characters of the current ISO
        // time, which are its YYYY-MM-DD part.
        std::string today = args.optional_text("today").value_or(text::iso_time(workspace.environment().now_milliseconds()).substr(0, 10));
        auto last = production::shoot_days(*workspace.production(), *workspace.scenes()).last_date();
        // The list stays in a local for the whole loop, because the loop goes through due.item to
        // reach the entry's id.
        OrderedJson const paperwork = paperwork_of(workspace);
        Json out = Json::array();
        for (auto const& due : production::paperwork_due(paperwork, today, last))
            out.push_back({ { "id", (*due.item)["id"] }, { "title", due.title }, { "reason", due.reason } });
        return Reply::ok(std::move(out));
    });
    ops.add("gear.suggest", [](Workspace& workspace, Args const&) {
        return Reply::ok(Json(production::suggest_gear(*workspace.production(), *workspace.scenes(), workspace.environment())));
    });
    ops.add("gear.addSuggested", [](Workspace& workspace, Args const&) {
        // Suggestions are worked out from this copy and added to it, so the list being extended is
        // the one they were based on.
        OrderedJson record = *workspace.production();
        auto suggested = production::suggest_gear(record, *workspace.scenes(), workspace.environment());
        OrderedJson gear = record.contains("gear") ? record["gear"] : OrderedJson::array();
        if (gear.size() + suggested.size() > 5'000)
            return Reply::error(std::string(production::messages::collection_full));
        if (suggested.empty())
            return Reply::ok(stored_production(workspace, record));
        for (auto& item : suggested)
            gear.push_back(std::move(item));
        // Setting "gear" for the first time puts it at the end of the ordered object, so
        // order_members has to run before the record is compared and stored.
        record["gear"] = std::move(gear);
        production::order_members(record);
        return Reply::ok(stored_production(workspace, std::move(record)));
    });
    // "Add" in the Gear view: an unnamed camera item, one of it, still needed.
    ops.add("gear.add", [](Workspace& workspace, Args const&) {
        OrderedJson record = *workspace.production();
        OrderedJson gear = record.contains("gear") ? record["gear"] : OrderedJson::array();
        // One item is added, so a list of exactly 5,000 is already full; the check comes before an
        // id is made.
        if (gear.size() >= 5'000)
            return Reply::error(std::string(production::messages::collection_full));
        std::string id = production::short_id(workspace.environment(), "gr");
        gear.push_back(OrderedJson { { "id", id }, { "department", "camera" }, { "name", "" }, { "qty", 1 }, { "status", "needed" } });
        record["gear"] = std::move(gear);
        production::order_members(record);
        Json answer = stored_production(workspace, std::move(record));
        // The new id is added beside the production and version, so the caller can find the item
        // without searching for it.
        answer["id"] = id;
        return Reply::ok(std::move(answer));
    });
    // The cost of one item and of the whole list, exact, as the door writes money.
    ops.add("gear.cost", [](Workspace& workspace, Args const& args) {
        // A given item is priced from the arguments alone and need not be stored; without one, the
        // stored gear is added up.
        if (args.has("item"))
            return Reply::ok(Json(budget::money_json(production::gear_cost(OrderedJson(args.object("item"))))));
        budget::Money total;
        auto const& record = *workspace.production();
        // A production without gear skips the loop and answers the starting total.
        if (record.contains("gear"))
            for (auto const& item : record["gear"])
                total += production::gear_cost(item);
        return Reply::ok(Json(budget::money_json(total)));
    });
}

}
