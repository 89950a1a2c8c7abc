/*
 * Registers the operations on notes, beats and the dictionary as lambdas that turn named arguments
 * into calls on the document functions. An operation that makes a change takes the current
 * document as before, gets a resulting document from a function such as add_note, and hands both
 * to answer_change. Those that make something new go through created, which adds the new id to the
 * answer. notes.list only reads, so it replies directly.
 */
#include "script_args.h"

#include <quillane/script/beats.h>
#include <quillane/script/dictionary.h>
#include <quillane/script/document_json.h>
#include <quillane/script/messages.h>
#include <quillane/script/notes.h>
#include <quillane/workspace/user_change.h>

#include <algorithm>

namespace quillane::script {

namespace {

// Clamps while the number is still signed: -5 becomes 0, where a direct cast to size_t would wrap
// round to a huge position. A number above max_position comes down to it.
std::size_t position_argument(Args const& args, std::string_view name)
{
    return static_cast<std::size_t>(std::clamp<std::int64_t>(args.integer(name), 0, note_limits::max_position));
}

// A missing colour passes through as nullopt, which add_beat turns into its default. A given one
// must equal an entry of beat_colors exactly, or an ArgumentError ends the operation before the
// document is touched.
std::optional<std::string> beat_colour(Args const& args, std::string_view name)
{
    auto colour = args.optional_text(name);
    if (colour && std::find(beat_colors.begin(), beat_colors.end(), *colour) == beat_colors.end())
        throw ArgumentError(messages::bad_beat_colour);
    return colour;
}

// When add_beat or scene_from_beat had nothing to make, made holds the unchanged document and an
// empty id, and both are passed on as they are.
Reply created(Workspace& workspace, DocumentPtr const& before, Created const& made)
{
    return answer_change(workspace, before, made.document, Json { { "id", made.id } });
}

}

void add_aids_ops(OpTable& ops)
{
    ops.add("notes.add", [](Workspace& workspace, Args const& args) {
        NoteAnchor anchor { args.text("blockId"), position_argument(args, "start"), position_argument(args, "end") };
        // The same pointer is the base of the edit and the before of the answer, so the two can't
        // refer to different documents.
        DocumentPtr before = workspace.document();
        return created(workspace, before,
            add_note(before, workspace.ids(), anchor, args.optional_text("author").value_or(""), args.text("text"),
                now_iso(workspace)));
    });

    ops.add("notes.reply", [](Workspace& workspace, Args const& args) {
        DocumentPtr before = workspace.document();
        return created(workspace, before,
            reply_to_note(before, workspace.ids(), args.text("noteId"), args.optional_text("author").value_or(""),
                args.text("text"), now_iso(workspace)));
    });

    ops.add("notes.edit", [](Workspace& workspace, Args const& args) {
        // Kept as a named local because the string_view given to edit_note points into its text.
        auto reply_id = args.optional_text("replyId");
        DocumentPtr before = workspace.document();
        return answer_change(workspace, before,
            edit_note(before, args.text("noteId"), args.text("text"),
                reply_id ? std::optional<std::string_view>(*reply_id) : std::nullopt));
    });

    ops.add("notes.resolve", [](Workspace& workspace, Args const& args) {
        DocumentPtr before = workspace.document();
        return answer_change(workspace, before,
            resolve_note(before, args.text("noteId"), args.flag("resolved"), args.optional_text("by").value_or(""),
                now_iso(workspace)));
    });

    ops.add("notes.remove", [](Workspace& workspace, Args const& args) {
        auto reply_id = args.optional_text("replyId");
        DocumentPtr before = workspace.document();
        return answer_change(workspace, before,
            remove_note(before, args.text("noteId"), reply_id ? std::optional<std::string_view>(*reply_id) : std::nullopt));
    });

    ops.add("notes.list", [](Workspace& workspace, Args const&) {
        Json notes = Json::array();
        for (ListedNote const& listed : notes_in_display_order(*workspace.document())) {
            // note_to_json returns ordered JSON, so it is converted before orphaned is set. That
            // member belongs to this answer and isn't among those note_to_json writes for a saved
            // document.
            Json note = Json(note_to_json(*listed.note));
            note["orphaned"] = listed.orphaned;
            notes.push_back(std::move(note));
        }
        return Reply::ok(std::move(notes));
    });

    ops.add("beats.add", [](Workspace& workspace, Args const& args) {
        DocumentPtr before = workspace.document();
        return created(workspace, before,
            add_beat(before, workspace.ids(), args.number("x"), args.number("y"), args.optional_text("text").value_or(""),
                beat_colour(args, "color")));
    });

    ops.add("beats.update", [](Workspace& workspace, Args const& args) {
        Json const& object = args.object("changes");
        // The nested object gets an Args of its own, so its fields are read with the same calls as
        // top-level arguments.
        Args changes_args("beats.update", object);
        BeatChanges changes;
        changes.text = changes_args.optional_text("text");
        // A field is set only if the request names it, since update_beat leaves unset fields as
        // they were: changes of { "x": 40 } move the beat sideways and keep its y, text and
        // colour.
        if (changes_args.has("x"))
            changes.x = changes_args.number("x");
        if (changes_args.has("y"))
            changes.y = changes_args.number("y");
        // Testing for the key first keeps a request without color from setting that change at all.
        if (object.contains("color"))
            changes.color = beat_colour(changes_args, "color");
        if (object.contains("sceneId"))
            changes.scene_id = changes_args.optional_text("sceneId");
        DocumentPtr before = workspace.document();
        return answer_change(workspace, before, update_beat(before, args.text("id"), changes));
    });

    ops.add("beats.remove", [](Workspace& workspace, Args const& args) {
        DocumentPtr before = workspace.document();
        return answer_change(workspace, before, remove_beat(before, args.text("id")));
    });

    ops.add("beats.sceneFromBeat", [](Workspace& workspace, Args const& args) {
        auto after = args.optional_text("afterSceneId");
        DocumentPtr before = workspace.document();
        Created made = scene_from_beat(before, workspace.ids(), args.text("beatId"),
            after ? std::optional<std::string_view>(*after) : std::nullopt);
        // The new scene is settled against before ahead of the answer, so the answer carries the
        // settled document, while the id stays the one scene_from_beat returned.
        made.document = settle_user_change(*before, made.document);
        return created(workspace, before, made);
    });

    ops.add("dictionary.learn", [](Workspace& workspace, Args const& args) {
        DocumentPtr before = workspace.document();
        return answer_change(workspace, before, learn_word(before, args.text("word")));
    });

    ops.add("dictionary.forget", [](Workspace& workspace, Args const& args) {
        DocumentPtr before = workspace.document();
        return answer_change(workspace, before, forget_word(before, args.text("word")));
    });
}

}
