/*
 * Registers the operations for shots, takes, daily reports and the two report downloads. Handlers
 * pass the workspace's current production and their arguments to a production function and turn
 * the result into a reply. Those that change the record go through stored, mostly by way of
 * answer, which replaces the workspace's production and sends back the record with its version. A
 * refusal becomes an error reply and leaves the workspace as it was.
 */
#include <quillane/local_zone.h>
#include <quillane/op_table.h>
#include <quillane/production/call_sheet_messages.h>
#include <quillane/production/messages.h>
#include <quillane/production/on_set_messages.h>
#include <quillane/production/on_set.h>
#include <quillane/workspace/workspace.h>

namespace quillane {

namespace {

using production::OrderedJson;

// The records are compared by content, so an edit that changes nothing sets no new production. The
// reply reads the workspace again instead of using record, which may have been moved from by then,
// and so pairs the current production with its version.
Json stored(Workspace& workspace, OrderedJson record)
{
    if (record != *workspace.production())
        workspace.set_production(std::make_shared<OrderedJson const>(std::move(record)));
    return { { "production", Json(*workspace.production()) }, { "version", workspace.production_version() } };
}

// The refusal is tested before anything is stored, because a refused change still carries a
// production. A successful change adds its id to the reply that stored builds.
Reply answer(Workspace& workspace, production::OnSetChange change)
{
    if (change.refusal)
        return Reply::error(*change.refusal);
    Json out = stored(workspace, std::move(change.production));
    out["id"] = change.id;
    return Reply::ok(std::move(out));
}


}

void add_on_set_ops(OpTable& ops)
{
    ops.add("shots.nextNumber", [](Workspace& workspace, Args const& args) {
        auto number = production::next_shot_number(*workspace.production(), *workspace.scenes(), args.text("sceneId"));
        if (!number)
            return Reply::error(std::string(production::messages::shot_number_too_long));
        return Reply::ok(*number);
    });
    ops.add("shots.add", [](Workspace& workspace, Args const& args) {
        return answer(workspace, production::add_shot(*workspace.production(), *workspace.scenes(), args.text("sceneId"),
            workspace.environment()));
    });
    ops.add("shots.defaultSlate", [](Workspace& workspace, Args const& args) {
        auto const& scenes = *workspace.scenes();
        std::string const& scene_id = args.text("sceneId");
        // default_slate takes the scene's position in the list, so the id is turned into an index
        // here.
        for (std::size_t i = 0; i < scenes.size(); ++i)
            if (scenes[i].id == scene_id)
                return Reply::ok(production::default_slate(scenes, i, args.optional_text("shotId"), *workspace.production()));
        // An unknown scene id answers empty text and not an error.
        return Reply::ok("");
    });
    ops.add("takes.next", [](Workspace& workspace, Args const& args) {
        return Reply::ok(production::next_take(*workspace.production(), args.text("slate")));
    });
    // "Log take" and "Circle and log": the time is the computer's local clock.
    ops.add("takes.log", [](Workspace& workspace, Args const& args) {
        production::TakeFields fields;
        fields.scene_id = args.text("sceneId");
        // Text arguments that were left out become empty, except status, which falls back to
        // "good". The shot id is handed on as an optional, so "no shot" stays distinct from empty
        // text.
        fields.day_id = args.optional_text("dayId").value_or("");
        fields.shot_id = args.optional_text("shotId");
        fields.slate = args.text("slate");
        fields.camera = args.optional_text("camera").value_or("");
        fields.status = args.optional_text("status").value_or("good");
        fields.note = args.optional_text("note").value_or("");
        // Asking has first makes a missing argument mean "not circled".
        fields.circled = args.has("circled") && args.flag("circled");
        auto& environment = workspace.environment();
        std::int64_t const now = environment.now_milliseconds();
        // Whole minutes since the epoch, shifted by the zone offset that holds at this same
        // instant.
        std::int64_t const local = now / 60'000 + utc_offset_minutes(environment, now);
        // The remainder of a negative number is negative in C++, so a day is added before the
        // second remainder. With 60 minutes since the epoch and an offset of -300, local is -240,
        // which becomes 1200, or 20:00. The result is in the range 0 to 1439.
        int const minutes = int(((local % 1440) + 1440) % 1440);
        return answer(workspace, production::log_take(*workspace.production(), fields, minutes, environment));
    });
    ops.add("takes.update", [](Workspace& workspace, Args const& args) {
        return answer(workspace, production::update_take(*workspace.production(), args.text("takeId"), OrderedJson(args.object("fields"))));
    });
    // Answers the take removed and the toast that offers Undo (`takes.restore`).
    ops.add("takes.remove", [](Workspace& workspace, Args const& args) {
        auto removed = production::remove_take(*workspace.production(), args.text("takeId"));
        if (!removed.take)
            return Reply::error(std::string(production::messages::no_such_take));
        std::string message = production::messages::take_removed((*removed.take)["slate"].get<std::string>(),
            (*removed.take)["take"].get<std::int64_t>());
        Json out = stored(workspace, std::move(removed.production));
        out["take"] = Json(*removed.take);
        out["message"] = std::move(message);
        return Reply::ok(std::move(out));
    });
    // Undo works from the whole take that the caller sends back, as takes.remove put it in its
    // reply. That handler keeps no copy of its own.
    ops.add("takes.restore", [](Workspace& workspace, Args const& args) {
        return Reply::ok(stored(workspace, production::restore_take(*workspace.production(), OrderedJson(args.object("take")))));
    });
    ops.add("onset.dailyReport", [](Workspace& workspace, Args const& args) {
        return Reply::ok(Json(production::daily_report(*workspace.production(), args.text("dayId"))));
    });
    // "Not shot", "Part" or "Done" for a scene, stored at once.
    ops.add("onset.setProgress", [](Workspace& workspace, Args const& args) {
        std::string const& progress = args.text("progress");
        // Other words are refused before the report is read, so nothing is stored for them.
        if (progress != "done" && progress != "partial" && progress != "none")
            return Reply::error(std::string(production::messages::record_does_not_fit));
        // The day's report is read, changed in memory and then stored whole, by the same function
        // that onset.storeReport uses.
        auto report = production::daily_report(*workspace.production(), args.text("dayId"));
        report = production::set_progress(report, args.text("sceneId"), progress);
        return answer(workspace, production::store_daily_report(*workspace.production(), report));
    });
    ops.add("onset.storeReport", [](Workspace& workspace, Args const& args) {
        return answer(workspace, production::store_daily_report(*workspace.production(), OrderedJson(args.object("report"))));
    });
    ops.add("onset.dayProgress", [](Workspace& workspace, Args const& args) {
        auto progress = production::day_progress(*workspace.production(), *workspace.scenes(), args.text("dayId"));
        if (!progress)
            return Reply::error(std::string(production::messages::no_such_day));
        return Reply::ok(Json(production::day_progress_json(*progress)));
    });
    ops.add_bytes("report.takeLog", [](Workspace& workspace, Args const&, std::span<const std::uint8_t>) {
        std::string const csv = production::take_log_csv(*workspace.production(), *workspace.scenes());
        std::string const title = workspace.document()->title_page.title.value_or("");
        // The reply has two parts: JSON with the file name, and the CSV text as raw bytes.
        return BytesReply { Reply::ok(Json { { "fileName", production::take_log_file_name(title) } }).to_json(),
            Bytes(csv.begin(), csv.end()) };
    });
    ops.add_bytes("report.productionReport", [](Workspace& workspace, Args const& args, std::span<const std::uint8_t>) {
        std::string const title = workspace.document()->title_page.title.value_or("");
        // The progress serves twice. When there is none the day is refused before any PDF work
        // starts, and its label later becomes part of the file name.
        auto progress = production::day_progress(*workspace.production(), *workspace.scenes(), args.text("dayId"));
        if (!progress)
            return BytesReply { Reply::error(std::string(production::messages::no_such_day)).to_json(), {} };
        // A standard exception thrown while the PDF or its reply is built ends as an error reply
        // with no bytes, so it does not leave the handler.
        try {
            auto bytes = production::production_report_pdf(*workspace.production(), *workspace.scenes(), args.text("dayId"), title,
                workspace.environment());
            return BytesReply { Reply::ok(Json { { "fileName", production::production_report_file_name(title, progress->label) } }).to_json(),
                std::move(*bytes) };
        } catch (std::exception const&) {
            return BytesReply { Reply::error(std::string(production::messages::report_pdf_failed)).to_json(), {} };
        }
    });
}

}
