#pragma once

#include <quillane/script/edit_list.h>
#include <quillane/script/ids.h>

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace quillane {

/// A change the script editor made, settled the way the core stores it.
struct EditorChange {
    /// What the edits alone made, before the core's own fixes.
    script::DocumentPtr edited;
    /// What to store: ids fixed, notes anchored, revisions marked. The input itself when the
    /// change left the document as it was.
    script::DocumentPtr settled;
    /// The key the undo step is recorded under.
    std::string group_key;
    std::string error;

    bool ok() const { return error.empty(); }
};

/// The grouping keys a change may carry: none, "type:{blockId}", "title" and "title-page".
bool is_group_key(std::string_view);

/// Applies the editor's edits to `before` and settles the result. A "type:{blockId}" key holds only
/// for a change that touched that one block, keeping its id and type; any other change is recorded
/// as a step of its own. Inserted blocks may come without an id.
EditorChange settle_editor_change(script::DocumentPtr const& before, std::vector<script::BlockEdit> const& edits,
    std::string_view group_key, script::IdMaker&);

/// The blocks whose fields the core changed beyond the edits (a new id, a revision colour), as
/// `[{index, changes}]` with the fields in the form of an update's `changes`.
nlohmann::json core_fixes_json(script::Document const& edited, script::Document const& settled);

}
