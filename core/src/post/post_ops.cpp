/*
 * Registers the post-production operations in the op table, each a handler that reads its
 * arguments, calls the post library and wraps the result in a reply. Handlers that change the
 * production build a whole new record and pass it through one helper, which stores it and reports
 * the new version. The report handlers read the workspace and return a file name with text or
 * bytes. Lists are read straight from the current record, so results that point into it are turned
 * into JSON before the handler returns.
 */
#include <quillane/budget/money.h>
#include <quillane/op_table.h>
#include <quillane/post/adr.h>
#include <quillane/post/captions.h>
#include <quillane/post/credits.h>
#include <quillane/post/deliverables.h>
#include <quillane/post/edit_notes.h>
#include <quillane/post/festivals.h>
#include <quillane/post/messages.h>
#include <quillane/post/music_cues.h>
#include <quillane/post/post_files.h>
#include <quillane/post/post_records.h>
#include <quillane/post/timecode.h>
#include <quillane/post/timecode_order.h>
#include <quillane/workspace/workspace.h>

namespace quillane {

namespace {

using production::OrderedJson;
using post::PostFile;

// Takes the new record by value so callers can move it in. The record and version in the reply are
// read back after the store, so they describe what the workspace now holds.
Json stored(Workspace& workspace, OrderedJson record, Args const& args)
{
    // An equal record isn't stored again, so an operation that had nothing to add doesn't replace
    // the production.
    if (record != *workspace.production())
        workspace.set_production(std::make_shared<OrderedJson const>(std::move(record)),
            args.has("groupKey") ? args.text("groupKey") : "");
    return { { "production", Json(*workspace.production()) }, { "version", workspace.production_version() } };
}

// The reference points into the workspace's current record, so finish with it before that record
// is replaced. A list that is missing or not an array gives one shared empty array, which lets
// callers do without a null check.
OrderedJson const& collection(Workspace& workspace, char const* name)
{
    static OrderedJson const empty = OrderedJson::array();
    auto const& record = *workspace.production();
    auto found = record.find(name);
    return found != record.end() && found->is_array() ? *found : empty;
}

// A "title" argument wins even when it is empty; the document's title page is consulted when the
// argument is absent.
std::string title_of(Workspace& workspace, Args const& args)
{
    if (args.has("title"))
        return args.text("title");
    return workspace.document()->title_page.title.value_or("");
}

// The title is looked up again here for the file name, separately from any title already written
// into the text.
Reply text_file(PostFile file, Workspace& workspace, Args const& args, std::string text)
{
    return Reply::ok(Json { { "name", post::post_file_name(file, title_of(workspace, args)) }, { "text", std::move(text) } });
}

// Copies the ids out as strings, so the reply no longer depends on the records the pointers lead
// to.
Json ids_of(std::vector<OrderedJson const*> const& records)
{
    Json out = Json::array();
    for (auto const* record : records)
        out.push_back(std::string(post::field_text(*record, "id")));
    return out;
}

// Reports a bad start through start_valid instead of failing. A start that is absent or empty is
// valid and keeps the default, while one that can't be read sets the flag to false and starts from
// 0.
post::CaptionOptions caption_options(Args const& args, bool& start_valid)
{
    post::CaptionOptions options;
    start_valid = true;
    if (auto start = args.optional_text("start"); start && !start->empty()) {
        auto seconds = post::caption_start(*start);
        start_valid = seconds.has_value();
        options.start = seconds.value_or(0);
    }
    // Options that aren't given keep the defaults of CaptionOptions.
    if (args.has("lineLength"))
        options.line_length = static_cast<int>(args.integer("lineLength"));
    if (args.has("nameSpeakers"))
        options.name_speakers = args.flag("nameSpeakers");
    return options;
}

Json caption_json(post::Caption const& caption)
{
    return { { "index", caption.index }, { "start", caption.start }, { "end", caption.end }, { "lines", caption.lines } };
}

}

void add_post_ops(OpTable& ops)
{
    // Text that isn't a timecode gives null in a successful reply, not an error.
    ops.add("post.timecode", [](Workspace&, Args const& args) {
        auto frames = post::frames_of(args.text("text"));
        return Reply::ok(frames ? Json(*frames) : Json(nullptr));
    });
    ops.add("post.cueLength", [](Workspace&, Args const& args) {
        return Reply::ok(post::cue_length(args.text("in"), args.text("out")));
    });
    // Uses the function the marker and locator exports use, so a preview matches the text in the
    // files.
    ops.add("post.markerText", [](Workspace&, Args const& args) {
        return Reply::ok(post::marker_text(OrderedJson(args.object("note"))));
    });
    // The ids of a list in the order its view shows it.
    ops.add("post.order", [](Workspace& workspace, Args const& args) {
        std::string const& list = args.text("list");
        // These two use the same sort and key field as the exports. Festivals differ: the view is
        // sorted by deadline, while the CSV keeps the stored order.
        if (list == "editNotes")
            return Reply::ok(ids_of(post::in_timecode_order(collection(workspace, "editNotes"), "timecode")));
        if (list == "musicCues")
            return Reply::ok(ids_of(post::in_timecode_order(collection(workspace, "musicCues"), "timeIn")));
        if (list == "adr")
            return Reply::ok(ids_of(post::adr_in_order(collection(workspace, "adr"))));
        if (list == "festivals")
            return Reply::ok(ids_of(post::festivals_by_deadline(collection(workspace, "festivals"))));
        // An unknown list name is an error, whereas a known list that the record lacks gives an
        // empty array.
        return Reply::error("There is no list called " + list + ".");
    });
    ops.add("post.nextAdrNumber", [](Workspace& workspace, Args const& args) {
        // An empty result means no number could be given; the refusal names the prefix made from
        // the character.
        auto number = post::next_adr_number(collection(workspace, "adr"), args.text("character"));
        if (!number)
            return Reply::error(post::messages::adr_number_too_long(post::adr_prefix(args.text("character"))));
        return Reply::ok(*number);
    });
    ops.add("post.addAdrCue", [](Workspace& workspace, Args const& args) {
        OrderedJson fields = args.has("fields") ? OrderedJson(args.object("fields")) : OrderedJson::object();
        // The order of the tests matters: the key must exist before it is indexed, and be a string
        // before it is read as one. If any test fails, the first script character is used, or
        // "VOICE" when the script has none.
        if (!fields.contains("character") || !fields["character"].is_string() || fields["character"].get<std::string>().empty()) {
            auto characters = post::script_characters(*workspace.document());
            fields["character"] = characters.empty() ? std::string("VOICE") : characters.front();
        }
        auto result = post::add_adr_cue(*workspace.production(), fields, workspace.ids());
        // Nothing has been stored yet, so a refusal leaves the production as it was.
        if (!result.added)
            return Reply::error(result.refusal);
        // Moves out the production member alone, so the id beside it can still be read on the next
        // line.
        Json out = stored(workspace, std::move(result.added->production), args);
        out["id"] = result.added->id;
        return Reply::ok(std::move(out));
    });
    // A record added by hand to one of the other post lists, with an id of the list's shape.
    ops.add("post.add", [](Workspace& workspace, Args const& args) {
        // The value is passed on whatever its JSON type, so judging it is left to add_post_record.
        OrderedJson fields = args.has("fields") ? OrderedJson(args.value("fields")) : OrderedJson::object();
        auto added = post::add_post_record(*workspace.production(), args.text("collection"), fields, workspace.ids());
        // The test is the reverse of the one for ADR cues: here a refusal that is present means
        // failure.
        if (added.refusal)
            return Reply::error(std::move(*added.refusal));
        Json out = stored(workspace, std::move(added.production), args);
        out["id"] = std::move(added.id);
        return Reply::ok(std::move(out));
    });
    ops.add("post.adrSpeeches", [](Workspace& workspace, Args const& args) {
        Json out = Json::array();
        // An empty scene id and a missing scene number both become null, so the caller has one way
        // to test for no scene.
        for (auto const& speech :
            post::adr_speeches(*workspace.document(), *workspace.scenes(), *workspace.production(), args.text("character")))
            out.push_back({ { "sceneId", speech.scene_id.empty() ? Json(nullptr) : Json(speech.scene_id) },
                { "sceneNumber", speech.scene_number ? Json(*speech.scene_number) : Json(nullptr) }, { "text", speech.text },
                { "blockId", speech.block_id }, { "added", speech.added } });
        return Reply::ok(std::move(out));
    });
    ops.add("post.scriptCharacters", [](Workspace& workspace, Args const&) {
        return Reply::ok(post::script_characters(*workspace.document()));
    });
    ops.add("post.captions", [](Workspace& workspace, Args const& args) {
        bool start_valid = true;
        // This call also sets start_valid, so it must come before the reply that reports the flag.
        auto list = post::captions(*workspace.document(), caption_options(args, start_valid));
        Json shown = Json::array();
        // The preview stops at 200 captions, but the count and end cover the whole list: with 350
        // captions the reply holds 200, a count of 350 and the end of the last one.
        for (std::size_t i = 0; i < list.size() && i < 200; ++i)
            shown.push_back(caption_json(list[i]));
        return Reply::ok(Json { { "captions", std::move(shown) }, { "count", list.size() },
            { "end", list.empty() ? Json(nullptr) : Json(list.back().end) }, { "startValid", start_valid } });
    });
    ops.add("post.draftCredits", [](Workspace& workspace, Args const& args) {
        // The speaking parts come from the scenes, not from the production record that receives
        // the credits.
        auto speaking = post::speaking_in_order(*workspace.scenes());
        return Reply::ok(stored(workspace, post::add_drafted_credits(*workspace.production(), speaking, workspace.ids()), args));
    });
    ops.add("post.festivalSummary", [](Workspace& workspace, Args const& args) {
        // The summary holds pointers into the current record, which stays in place because this
        // handler stores nothing.
        auto summary = post::festival_summary(collection(workspace, "festivals"), args.text("today"));
        return Reply::ok(Json { { "fees", Json(budget::money_json(summary.fees)) }, { "upcoming", ids_of(summary.upcoming) },
            { "waiting", ids_of(summary.waiting) }, { "accepted", ids_of(summary.accepted) } });
    });
    ops.add("post.standardDeliverables", [](Workspace&, Args const&) {
        Json out = Json::array();
        for (auto const& item : post::standard_deliverables())
            out.push_back({ { "name", item.name }, { "requirements", item.requirements } });
        return Reply::ok(std::move(out));
    });
    // Running this twice adds nothing the second time: the names now match, the record comes back
    // equal, and it isn't stored again.
    ops.add("post.addUsualDeliverables", [](Workspace& workspace, Args const& args) {
        return Reply::ok(stored(workspace, post::add_usual_deliverables(*workspace.production(), workspace.environment()), args));
    });

    // The title is used twice, in the EDL's heading and in the file name; the locators below carry
    // it in the name alone.
    ops.add("report.markers", [](Workspace& workspace, Args const& args) {
        return text_file(PostFile::Markers, workspace, args, post::markers_edl(collection(workspace, "editNotes"), title_of(workspace, args)));
    });
    ops.add("report.locators", [](Workspace& workspace, Args const& args) {
        return text_file(PostFile::Locators, workspace, args, post::locators_text(collection(workspace, "editNotes")));
    });
    ops.add("report.cueSheet", [](Workspace& workspace, Args const& args) {
        return text_file(PostFile::CueSheetCsv, workspace, args, post::cue_sheet_csv(collection(workspace, "musicCues")));
    });
    ops.add("report.adr", [](Workspace& workspace, Args const& args) {
        return text_file(PostFile::AdrList, workspace, args, post::adr_csv(collection(workspace, "adr")));
    });
    // Uses the same options as the preview but writes out the full list. The start flag has no
    // place in this reply, so an unreadable start gives times counted from 0.
    ops.add("report.captions", [](Workspace& workspace, Args const& args) {
        bool start_valid = true;
        return text_file(PostFile::Captions, workspace, args,
            post::subrip(post::captions(*workspace.document(), caption_options(args, start_valid))));
    });
    ops.add("report.credits", [](Workspace& workspace, Args const& args) {
        return text_file(PostFile::CreditsText, workspace, args, post::credits_text(collection(workspace, "credits")));
    });
    ops.add("report.festivals", [](Workspace& workspace, Args const& args) {
        return text_file(PostFile::Festivals, workspace, args, post::festival_csv(collection(workspace, "festivals")));
    });
    // Replies with JSON and bytes together: the JSON carries the file name and the bytes are the
    // PDF. The incoming bytes are ignored.
    ops.add_bytes("report.cueSheetPdf", [](Workspace& workspace, Args const& args, std::span<const std::uint8_t>) {
        // Read once so that the heading and file name agree. This line is outside the try, so an
        // exception from it isn't turned into the message below.
        std::string title = title_of(workspace, args);
        try {
            Bytes bytes = post::cue_sheet_pdf(collection(workspace, "musicCues"), title, workspace.environment());
            return BytesReply { Reply::ok(Json { { "fileName", post::post_file_name(PostFile::CueSheetPdf, title) } }).to_json(),
                std::move(bytes) };
        } catch (std::exception const&) {
            // A failure while building the PDF or its name becomes an error reply with no bytes,
            // so a partial file isn't returned.
            return BytesReply { Reply::error(std::string(post::messages::cue_sheet_pdf_failed)).to_json(), {} };
        }
    });
    // Follows the same pattern as the cue sheet PDF, with its own failure message, so a change to
    // the error handling in one probably belongs in both.
    ops.add_bytes("report.creditsPdf", [](Workspace& workspace, Args const& args, std::span<const std::uint8_t>) {
        std::string title = title_of(workspace, args);
        try {
            Bytes bytes = post::credits_pdf(collection(workspace, "credits"), title, workspace.environment());
            return BytesReply { Reply::ok(Json { { "fileName", post::post_file_name(PostFile::CreditsPdf, title) } }).to_json(),
                std::move(bytes) };
        } catch (std::exception const&) {
            return BytesReply { Reply::error(std::string(post::messages::credits_pdf_failed)).to_json(), {} };
        }
    });
}

}
