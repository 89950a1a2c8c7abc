/*
 * Registers the operations for revisions, scene numbers and page locking. Those that read answer
 * straight from the colour table, the arguments or the workspace's document. Those that change the
 * document hold the current one in `before`, have a function in `script` build the new one, and
 * hand both to `adopt`, which answers with the error or passes the pair on to `answer_change`.
 * Both documents are needed there to tell whether anything changed.
 */
#include "script_args.h"

#include <quillane/layout/page_openings.h>
#include <quillane/layout/pagination.h>
#include <quillane/op_table.h>
#include <quillane/script/omit_scene.h>
#include <quillane/script/page_locking.h>
#include <quillane/script/revision_colour.h>
#include <quillane/script/revision_history.h>
#include <quillane/script/revision_marks.h>
#include <quillane/script/revision_messages.h>
#include <quillane/script/revisions_menu.h>
#include <quillane/script/scene_numbers.h>
#include <quillane/workspace/workspace.h>

#include <string>

namespace quillane {

namespace {

using script::DocumentOutcome;
using script::DocumentPtr;

// The workspace takes the new document; an operation that changed nothing answers so, and the
// document's version stays.
Reply adopt(Workspace& workspace, DocumentPtr const& before, DocumentOutcome const& outcome)
{
    // On failure the workspace isn't given a document: just the message goes back.
    if (!outcome.ok())
        return Reply::error(outcome.error);
    return script::answer_change(workspace, before, outcome.document);
}

// For functions that return a plain document because they have no failure to report, such as
// `clear_revision_marks` and `number_scenes`.
Reply adopt(Workspace& workspace, DocumentPtr const& before, DocumentPtr const& after)
{
    return script::answer_change(workspace, before, after);
}

// The first ten characters of an ISO time are its date, `2026-03-07` from `2026-03-07T09:15:00Z`,
// which is the form `start_revision` accepts.
std::string today(Workspace& workspace)
{
    return script::now_iso(workspace).substr(0, 10);
}

// Locking starts from the pages as they fall without a lock: the workspace's own pagination while
// the document is unlocked, as it is when the menu offers locking.
script::PageOpenings unlocked_openings(Workspace& workspace)
{
    DocumentPtr const& document = workspace.document();
    if (!document->page_lock)
        return layout::page_openings(*workspace.pagination());
    // The workspace's pagination would follow the lock already in place, so the document is
    // paginated afresh without it.
    return layout::page_openings(layout::paginate_ignoring_lock(document));
}

Json menu_json(script::RevisionsMenu const& menu)
{
    // An absent value is sent as null, so the object has the same keys for each document.
    auto optional = [](std::optional<std::string> const& text) { return text ? Json(*text) : Json(nullptr); };
    return {
        { "sceneNumbersShown", menu.scene_numbers_shown },
        { "renumberEnabled", menu.renumber_enabled },
        { "omitSceneId", optional(menu.omit_scene_id) },
        { "pagesLocked", menu.pages_locked },
        { "lockItem", menu.lock_item },
        { "lockItemShown", menu.lock_item_shown },
        { "startRevisionItem", menu.start_revision_item },
        { "nextColour", menu.next_colour },
        { "startRevisionEnabled", menu.start_revision_enabled },
        { "clearMarksEnabled", menu.clear_marks_enabled },
        { "button", menu.button },
        { "openColour", optional(menu.open_colour) },
        { "swatch", optional(menu.swatch) },
        { "lockStatus", menu.lock_status },
        { "revisionStatus", menu.revision_status },
        { "revisionHeader", optional(menu.revision_header) },
    };
}

}

void add_revisions_ops(OpTable& ops)
{
    ops.add("revisions.colours", [](Workspace&, Args const&) {
        Json colours = Json::array();
        for (script::RevisionColour const& colour : script::revision_colours())
            colours.push_back({ { "id", colour.id }, { "name", colour.name }, { "colour", colour.hex } });
        return Reply::ok(std::move(colours));
    });

    ops.add("revisions.menu", [](Workspace& workspace, Args const& args) {
        // Without a caret `omit_scene_id` stays empty, since no scene is looked up.
        auto caret = args.optional_text("caretBlockId");
        auto menu = script::revisions_menu(*workspace.document(),
            caret ? std::optional<std::string_view>(*caret) : std::nullopt);
        return Reply::ok(menu_json(menu));
    });

    ops.add("revisions.header", [](Workspace& workspace, Args const& args) {
        // A colour in the arguments asks for the header of that colour and date, whatever the
        // document holds; otherwise the open revision's header is given, or null when none is
        // open.
        if (args.has("color"))
            return Reply::ok(script::revision_header({ args.text("color"), args.text("date") }));
        auto open = script::open_revision(*workspace.document());
        return Reply::ok(open ? Json(script::revision_header(*open)) : Json(nullptr));
    });

    ops.add("revisions.start", [](Workspace& workspace, Args const& args) {
        DocumentPtr before = workspace.document();
        // As an argument of `value_or`, `today` is evaluated even when a date is given. A date
        // that isn't in the strict form ends in an error from `start_revision`.
        std::string date = args.optional_text("date").value_or(today(workspace));
        return adopt(workspace, before, script::start_revision(before, date));
    });

    ops.add("revisions.clearMarks", [](Workspace& workspace, Args const&) {
        DocumentPtr before = workspace.document();
        return adopt(workspace, before, script::clear_revision_marks(before));
    });

    // Counts the headings afresh from 1 and overwrites numbers they already have;
    // `scenes.renumber` below keeps those and fills just the gaps.
    ops.add("scenes.number", [](Workspace& workspace, Args const&) {
        DocumentPtr before = workspace.document();
        return adopt(workspace, before, script::number_scenes(before));
    });

    ops.add("scenes.renumber", [](Workspace& workspace, Args const&) {
        DocumentPtr before = workspace.document();
        return adopt(workspace, before, script::renumber_scenes(before));
    });

    ops.add("scenes.omit", [](Workspace& workspace, Args const& args) {
        DocumentPtr before = workspace.document();
        return adopt(workspace, before, script::omit_scene(before, args.text("headingId")));
    });

    ops.add("pages.lock", [](Workspace& workspace, Args const&) {
        DocumentPtr before = workspace.document();
        // Read while `before` is still the workspace's document, so the openings and the document
        // being locked belong together.
        auto openings = unlocked_openings(workspace);
        std::string now = script::now_iso(workspace);
        return adopt(workspace, before, script::lock_pages(before, openings, now));
    });

    ops.add("pages.lockWithSceneNumbers", [](Workspace& workspace, Args const&) {
        DocumentPtr before = workspace.document();
        auto openings = unlocked_openings(workspace);
        std::string now = script::now_iso(workspace);
        return adopt(workspace, before, script::lock_pages_and_scene_numbers(before, openings, now));
    });

    ops.add("pages.unlock", [](Workspace& workspace, Args const&) {
        DocumentPtr before = workspace.document();
        return adopt(workspace, before, script::unlock_pages(before));
    });
}

}
