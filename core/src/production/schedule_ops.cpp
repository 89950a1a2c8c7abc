/*
 * Registers the schedule and approval operations that callers reach by name. Each handler reads
 * its arguments, takes the production record and scenes from the workspace, lets the production
 * functions do the work and wraps the result in a reply. Those that edit the board start from its
 * synced form and go through reshaped; writes to the record end in change, which stores it and
 * returns it with its version. The approval handlers share subject_of and ref_id_of, so they
 * settle in the same way what is being approved.
 */
#include <quillane/layout/page_numbers.h>
#include <quillane/op_table.h>
#include <quillane/production/messages.h>
#include <quillane/production/schedule.h>
#include <quillane/text/calendar_date.h>
#include <quillane/workspace/workspace.h>

namespace quillane {

namespace {

using production::OrderedJson;

// Stores the record only if it differs from the present one. The reply is read back from the
// workspace after that, so it carries the record and version now in force.
Json change(Workspace& workspace, OrderedJson record)
{
    if (record != *workspace.production())
        workspace.set_production(std::make_shared<OrderedJson const>(std::move(record)));
    return { { "production", Json(*workspace.production()) }, { "version", workspace.production_version() } };
}

// "The" schedule as every view shows it: the first, after sync; nothing before a first pass.
std::optional<OrderedJson> board(Workspace& workspace)
{
    return production::shoot_days(*workspace.production(), *workspace.scenes()).schedule;
}

// A reshaping of the board: stored (with the sync it carries) only when the board really changed.
Reply reshaped(Workspace& workspace, production::BoardChange result)
{
    // The sync isn't stored in this case, and the result's message is left out of the reply.
    if (!result.changed)
        return Reply::ok(change(workspace, *workspace.production()));
    Json out = change(workspace, production::store_schedule(*workspace.production(), std::move(result.schedule)));
    out["message"] = std::move(result.message);
    return Reply::ok(std::move(out));
}

// Gives each day's length twice: as a count of eighths and as text for display.
Json days_json(production::ScheduledDays const& scheduled)
{
    Json days = Json::array();
    for (auto const& day : scheduled.days) {
        Json one = { { "id", day.id }, { "label", day.label } };
        // The texts come with the day so views never format a calendar date through an instant.
        if (day.date) {
            one["date"] = *day.date;
            one["shortDate"] = text::short_date(*day.date);
        }
        one["sceneIds"] = day.scene_ids;
        one["eighths"] = day.eighths;
        one["pages"] = layout::eighths_text(day.eighths);
        days.push_back(std::move(one));
    }
    return { { "days", std::move(days) }, { "unscheduled", scheduled.unscheduled } };
}

// The schedule an approval is about: the one named, else the first; synced as the board shows it.
std::optional<OrderedJson> schedule_named(Workspace& workspace, std::string_view id)
{
    // An empty id matches the first schedule. An id that matches none gives nothing; it doesn't
    // fall back to the first.
    for (auto const& schedule : (*workspace.production())["schedules"])
        if (id.empty() || schedule["id"] == id)
            return production::sync_schedule(schedule, *workspace.scenes());
    return std::nullopt;
}

// The content is what gets fingerprinted; the label is the name a sign-off is recorded under.
struct Subject {
    std::string content;
    std::string label;
};

// Gives nothing for an unknown subject or a schedule that can't be found. refusal_for tells the
// two apart by the subject's name.
std::optional<Subject> subject_of(Workspace& workspace, std::string const& subject, std::string const& ref_id)
{
    if (subject == "script")
        return Subject { production::script_content(*workspace.document()), "Script draft" };
    if (subject == "budget")
        return Subject { production::budget_content(*workspace.budget()), "Budget" };
    if (subject == "schedule")
        if (auto schedule = schedule_named(workspace, ref_id))
            return Subject { production::schedule_content(*schedule), (*schedule)["name"].get<std::string>() };
    return std::nullopt;
}

std::string refusal_for(std::string const& subject)
{
    return std::string(subject == "schedule" ? production::messages::no_schedule : production::messages::unknown_subject);
}

// A refId from the caller is used as it is. Otherwise a schedule resolves to the id of the first
// one, which ties the approval to that schedule even if another comes first later. With no
// schedule the result is empty, and subject_of then finds nothing.
std::string ref_id_of(Workspace& workspace, Args const& args)
{
    if (args.has("refId"))
        return args.text("refId");
    if (args.text("subject") == "schedule")
        if (auto schedule = board(workspace))
            return (*schedule)["id"].get<std::string>();
    return {};
}

}

void add_schedule_ops(OpTable& ops)
{
    // "Draft a schedule from the script" and "Start over": the first pass becomes the only schedule.
    ops.add("schedule.firstPass", [](Workspace& workspace, Args const& args) {
        std::string name = args.has("name") ? args.text("name") : "Draft schedule";
        // A missing limit, or one below 1, becomes the default.
        auto limit = args.has("limit") ? args.integer("limit") : production::default_day_limit;
        if (limit < 1)
            limit = production::default_day_limit;
        // The cap comes before the cast, so a huge number can't overflow int: 5,000,000,000
        // becomes 1,000,000.
        return Reply::ok(change(workspace, production::start_over(*workspace.production(), *workspace.scenes(), name,
            static_cast<int>(std::min<std::int64_t>(limit, 1'000'000)), workspace.environment())));
    });
    // Only shows the synced board and stores nothing. The reply is null before a first pass.
    ops.add("schedule.sync", [](Workspace& workspace, Args const&) {
        auto schedule = board(workspace);
        return Reply::ok(schedule ? Json(*schedule) : Json(nullptr));
    });
    ops.add("schedule.days", [](Workspace& workspace, Args const& args) {
        // A named schedule that isn't found is an error. Without a name the first schedule is
        // used, and having none gives empty lists and a null id. Only this second form adds
        // "dates".
        if (args.has("scheduleId")) {
            auto schedule = schedule_named(workspace, args.text("scheduleId"));
            if (!schedule)
                return Reply::error(std::string(production::messages::no_schedule));
            Json out = days_json(production::scheduled_days(*schedule, *workspace.scenes()));
            out["scheduleId"] = (*schedule)["id"];
            return Reply::ok(std::move(out));
        }
        auto shoot = production::shoot_days(*workspace.production(), *workspace.scenes());
        Json out = days_json(shoot.scheduled);
        out["scheduleId"] = shoot.schedule ? Json((*shoot.schedule)["id"]) : Json(nullptr);
        out["dates"] = shoot.dates;
        return Reply::ok(std::move(out));
    });
    // Positions refer to the synced board, as schedule.sync returns it. The stored strips can
    // differ from it after the script has changed.
    ops.add("schedule.moveStrip", [](Workspace& workspace, Args const& args) {
        auto schedule = board(workspace);
        if (!schedule)
            return Reply::error(std::string(production::messages::no_schedule));
        return reshaped(workspace, production::move_strip(*schedule, *workspace.scenes(), args.integer("from"), args.integer("to")));
    });
    ops.add("schedule.endDay", [](Workspace& workspace, Args const& args) {
        auto schedule = board(workspace);
        if (!schedule)
            return Reply::error(std::string(production::messages::no_schedule));
        return reshaped(workspace, production::end_day(*schedule, args.integer("index"), workspace.environment()));
    });
    ops.add("schedule.mergeDay", [](Workspace& workspace, Args const& args) {
        auto schedule = board(workspace);
        if (!schedule)
            return Reply::error(std::string(production::messages::no_schedule));
        return reshaped(workspace, production::merge_day(*schedule, args.integer("index")));
    });
    ops.add("schedule.setDate", [](Workspace& workspace, Args const& args) {
        auto schedule = board(workspace);
        if (!schedule)
            return Reply::error(std::string(production::messages::no_schedule));
        // A missing or empty date is passed on as no date. The view points into this string, so it
        // must live until the call returns.
        auto date = args.optional_text("date");
        OrderedJson dated = production::set_day_date(*schedule, args.text("dayId"),
            date && !date->empty() ? std::optional<std::string_view>(*date) : std::nullopt);
        // set_day_date returns just a schedule, so the change is found by comparing. The
        // comparison is with the synced board, so a sync alone doesn't count and isn't stored.
        bool changed = dated != *schedule;
        return reshaped(workspace, { std::move(dated), {}, changed });
    });
    ops.add("schedule.dayOutOfDays", [](Workspace& workspace, Args const&) {
        auto schedule = board(workspace);
        Json rows = Json::array();
        Json labels = Json::array();
        // Without a schedule the reply still has the legend, with empty days and rows.
        if (schedule) {
            auto chart = production::day_out_of_days(*schedule, *workspace.scenes(), *workspace.production());
            labels = chart.day_labels;
            for (auto const& row : chart.rows)
                rows.push_back({ { "name", row.name }, { "codes", row.codes } });
        }
        return Reply::ok({ { "days", std::move(labels) }, { "rows", std::move(rows) },
            { "legend", production::day_out_of_days_legend } });
    });
    // Covers all schedules, so a dayId may belong to one other than the first.
    ops.add("schedule.conflicts", [](Workspace& workspace, Args const&) {
        Json out = Json::array();
        for (auto const& conflict : production::conflicts(*workspace.production(), *workspace.scenes())) {
            Json one = { { "kind", conflict.kind }, { "text", conflict.text }, { "dayId", conflict.day_id } };
            // Clashes of dates or places are about no single person and carry no contactId.
            if (conflict.contact_id)
                one["contactId"] = *conflict.contact_id;
            out.push_back(std::move(one));
        }
        return Reply::ok(std::move(out));
    });
    // Stores nothing. The caller gets the alerts and can pass them back to schedule.told, which
    // must come later because it replaces the baseline they are worked out from.
    ops.add("schedule.changes", [](Workspace& workspace, Args const&) {
        return Reply::ok(Json(production::schedule_changes(*workspace.production(), *workspace.scenes(), workspace.environment())));
    });
    // Moves the baseline without logging alerts; differences not yet fetched are no longer
    // reported.
    ops.add("schedule.track", [](Workspace& workspace, Args const&) {
        return Reply::ok(change(workspace, production::track_changes(*workspace.production(), *workspace.scenes())));
    });
    ops.add("schedule.told", [](Workspace& workspace, Args const& args) {
        return Reply::ok(change(workspace,
            production::mark_told(*workspace.production(), *workspace.scenes(), OrderedJson(args.array("alerts")))));
    });
    // Works from the arguments alone, so the alerts needn't be in the record.
    ops.add("schedule.changeMessage", [](Workspace&, Args const& args) {
        return Reply::ok(production::change_message(OrderedJson(args.array("alerts")), args.text("title")));
    });
    ops.add("approval.fingerprint", [](Workspace& workspace, Args const& args) {
        auto subject = subject_of(workspace, args.text("subject"), ref_id_of(workspace, args));
        if (!subject)
            return Reply::error(refusal_for(args.text("subject")));
        return Reply::ok(production::fingerprint(subject->content));
    });
    ops.add("approval.latest", [](Workspace& workspace, Args const& args) {
        // Resolved once, so that the content and the approvals looked up belong to the same
        // schedule.
        std::string ref_id = ref_id_of(workspace, args);
        auto subject = subject_of(workspace, args.text("subject"), ref_id);
        if (!subject)
            return Reply::error(refusal_for(args.text("subject")));
        // A record without approvals is read as an empty list. The fingerprint is of the content
        // as it is now, to be set against what was signed.
        auto latest = production::latest_approval((*workspace.production()).value("approvals", OrderedJson::array()),
            args.text("subject"), ref_id, production::fingerprint(subject->content));
        return Reply::ok({ { "approval", latest.approval ? Json(*latest.approval) : Json(nullptr) }, { "changed", latest.changed } });
    });
    ops.add("approval.signOff", [](Workspace& workspace, Args const& args) {
        std::string ref_id = ref_id_of(workspace, args);
        std::string const& subject_name = args.text("subject");
        auto subject = subject_of(workspace, subject_name, ref_id);
        if (!subject)
            return Reply::error(refusal_for(args.text("subject")));
        // Edits a copy; the workspace keeps its record until change stores the new one.
        OrderedJson record = *workspace.production();
        if (!record.contains("approvals"))
            record["approvals"] = OrderedJson::array();
        // Only a schedule's approval carries an id, since there can be several schedules. A
        // missing name is recorded as empty.
        record["approvals"].push_back(production::sign_off(subject_name, subject_name == "schedule" ? ref_id : "",
            subject->label, subject->content, args.has("name") ? args.text("name") : "", workspace.environment()));
        // Runs after the insert, because a key new to an ordered object lands at its end.
        production::order_members(record);
        return Reply::ok(change(workspace, std::move(record)));
    });
}

}
