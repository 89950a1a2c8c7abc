#include "script/script_args.h"

#include <quillane/op_table.h>
#include <quillane/project/document_reader.h>
#include <quillane/script/document_json.h>
#include <quillane/workspace/document_delta.h>
#include <quillane/workspace/editor_change.h>
#include <quillane/workspace/messages.h>
#include <quillane/workspace/workspace.h>

namespace quillane {

namespace {

Json history_json(Workspace const& workspace)
{
    UndoHistory const& history = workspace.history();
    return { { "canUndo", history.can_undo() }, { "canRedo", history.can_redo() },
        { "undoSteps", history.undo_steps() }, { "redoSteps", history.redo_steps() } };
}

// What the editor must do to show the current document, taken against what it last saw; the
// editor shows the current document from then on.
Json editor_delta(Workspace& workspace)
{
    Json out = delta_json(delta(*workspace.editor_document(), *workspace.document()), workspace.editor_version(),
        workspace.document_version());
    workspace.mark_seen_by_editor();
    return out;
}

// Undo and redo answer the delta for the editor, with the history's state for the menu. A step taken
// outside the editor (the Undo of a toast) asks for no delta, so the editor still learns of it
// through `workspace.editorDelta`.
Reply step(Workspace& workspace, bool moved, Args const& args)
{
    bool for_editor = !args.has("delta") || args.flag("delta");
    Json out = !moved ? Json { { "unchanged", true } }
        : for_editor  ? editor_delta(workspace)
                      : Json { { "version", workspace.document_version() } };
    out.update(history_json(workspace));
    return Reply::ok(std::move(out));
}

Reply editor_change(Workspace& workspace, Args const& args)
{
    auto edits = script::read_edits(args.array("edits"), script::InsertIds::MayBeMissing);
    if (auto* error = std::get_if<std::string>(&edits))
        return Reply::error(std::move(*error));
    std::string group_key = args.has("groupKey") ? args.text("groupKey") : std::string();
    if (!is_group_key(group_key))
        return Reply::error(workspace_messages::bad_group_key);
    std::optional<std::int64_t> at;
    if (args.has("at"))
        at = args.integer("at");

    script::DocumentPtr before = workspace.document();
    EditorChange change = settle_editor_change(before, std::get<std::vector<script::BlockEdit>>(edits), group_key,
        workspace.ids());
    if (!change.ok())
        return Reply::error(change.error);
    if (change.settled == before)
        return Reply::ok(Json { { "unchanged", true } });
    workspace.set_document(change.settled, change.group_key, at);
    // The editor applies the fixes silently, and then shows exactly the stored document.
    workspace.mark_seen_by_editor();
    return Reply::ok(Json { { "version", workspace.document_version() },
        { "fixes", core_fixes_json(*change.edited, *change.settled) } });
}

}

void add_workspace_ops(OpTable& ops)
{
    ops.add("workspace.editorChange", editor_change);
    ops.add("workspace.undo", [](Workspace& workspace, Args const& args) { return step(workspace, workspace.undo(), args); });
    ops.add("workspace.redo", [](Workspace& workspace, Args const& args) { return step(workspace, workspace.redo(), args); });
    // The document a session starts from, as stored text: checked by the document reader, with an
    // empty history.
    ops.add("workspace.loadDocument", [](Workspace& workspace, Args const& args) {
        auto read = project::read_document_text(args.text("text"));
        if (!read)
            return Reply::error(read.error());
        workspace.load_document(read.take());
        return Reply::ok(Json { { "version", workspace.document_version() } });
    });
    // Cheap enough to ask after every command: views compare it with the version they drew.
    ops.add("workspace.versions", [](Workspace& workspace, Args const&) {
        return Reply::ok(Json { { "document", workspace.document_version() },
            { "production", workspace.production_version() }, { "budget", workspace.budget_version() } });
    });
    ops.add("workspace.history", [](Workspace& workspace, Args const&) { return Reply::ok(history_json(workspace)); });
    ops.add("workspace.editorDocument", [](Workspace& workspace, Args const&) {
        workspace.mark_seen_by_editor();
        return Reply::ok(Json { { "version", workspace.document_version() },
            { "document", Json(script::document_to_json(*workspace.document())) } });
    });
    ops.add("workspace.editorDelta", [](Workspace& workspace, Args const&) { return Reply::ok(editor_delta(workspace)); });
}

}
