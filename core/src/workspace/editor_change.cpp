#include <quillane/workspace/block_ids.h>
#include <quillane/workspace/document_delta.h>
#include <quillane/workspace/editor_change.h>
#include <quillane/workspace/user_change.h>

namespace quillane {

namespace {

constexpr std::string_view typing_prefix = "type:";

// Typing in one block: every edit updates that block and none changes its id or type.
bool touches_only(script::Document const& before, std::vector<script::BlockEdit> const& edits, std::string_view block_id)
{
    auto at = script::find_block(before.blocks, block_id);
    if (!at || edits.empty())
        return false;
    script::BlockType type = before.blocks[*at]->type;
    for (script::BlockEdit const& edit : edits) {
        auto const* update = std::get_if<script::BlockUpdate>(&edit);
        if (!update || update->block_id != block_id)
            return false;
        if ((update->changes.id && *update->changes.id != block_id) || (update->changes.type && *update->changes.type != type))
            return false;
    }
    return true;
}

// Ids were unique before (every stored document keeps them so); only an insert or an id change can
// make one missing or shared, so plain typing skips the look over the whole script.
bool may_break_ids(std::vector<script::BlockEdit> const& edits)
{
    for (script::BlockEdit const& edit : edits) {
        if (std::holds_alternative<script::BlockInsert>(edit))
            return true;
        if (auto const* update = std::get_if<script::BlockUpdate>(&edit); update && update->changes.id)
            return true;
    }
    return false;
}

}

bool is_group_key(std::string_view key)
{
    return key.empty() || key == "title" || key == "title-page"
        || (key.substr(0, typing_prefix.size()) == typing_prefix && key.size() > typing_prefix.size());
}

EditorChange settle_editor_change(script::DocumentPtr const& before, std::vector<script::BlockEdit> const& edits,
    std::string_view group_key, script::IdMaker& ids)
{
    script::EditOutcome outcome = script::apply_edits(before, edits);
    if (!outcome.ok())
        return { before, before, {}, outcome.error };
    EditorChange change { outcome.document, before, std::string(group_key), {} };
    if (outcome.document == before)
        return change;
    script::DocumentPtr fixed = may_break_ids(edits) ? fix_block_ids(outcome.document, ids) : outcome.document;
    script::DocumentPtr settled = settle_user_change(*before, fixed);
    // A list that deletes a block and inserts its twin leaves nothing to undo.
    if (script::same_content(*before, *settled))
        return change;
    change.settled = std::move(settled);
    if (group_key.substr(0, typing_prefix.size()) == typing_prefix
        && !touches_only(*before, edits, group_key.substr(typing_prefix.size())))
        change.group_key.clear();
    return change;
}

nlohmann::json core_fixes_json(script::Document const& edited, script::Document const& settled)
{
    nlohmann::json fixes = nlohmann::json::array();
    // Fixing ids and marking revisions replace blocks in place, never add or remove one.
    if (edited.blocks.size() != settled.blocks.size())
        return fixes;
    for (std::size_t i = 0; i < settled.blocks.size(); ++i) {
        if (edited.blocks[i] != settled.blocks[i])
            fixes.push_back({ { "index", i }, { "changes", block_changes_json(*edited.blocks[i], *settled.blocks[i]) } });
    }
    return fixes;
}

}
