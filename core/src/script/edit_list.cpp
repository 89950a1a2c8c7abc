/*
 * Applies block edits to a document that is never modified itself: the list of block pointers is
 * copied, and only blocks that really change are replaced by new ones. When nothing changes, the
 * original pointer is returned, and callers compare pointers to detect that. A refusal returns the
 * original document together with a message.
 */
#include <quillane/script/edit_list.h>
#include <quillane/script/messages.h>
#include <quillane/script/stored_limits.h>
#include <quillane/script/styles.h>

namespace quillane::script {

namespace {

// The change has two levels: an empty outer optional leaves the field alone, while an empty inner
// one clears it. The result is true only if the stored value differs afterwards.
template<typename T>
bool merge(std::optional<T>& field, FieldChange<T> const& change)
{
    if (!change || field == *change)
        return false;
    field = *change;
    return true;
}

template<typename T>
bool merge_required(T& field, std::optional<T> const& change)
{
    if (!change || field == *change)
        return false;
    field = *change;
    return true;
}

}

BlockPtr apply_changes(BlockPtr const& block, BlockChanges const& changes)
{
    Block merged = *block;
    // The results are joined with |= because || would stop at the first true one and skip the
    // merges after it.
    bool changed = merge_required(merged.id, changes.id);
    changed |= merge_required(merged.type, changes.type);
    bool text_changed = merge_required(merged.text, changes.text);
    bool styles_changed = merge_required(merged.styles, changes.styles);
    changed |= text_changed | styles_changed;
    changed |= merge(merged.extension, changes.extension);
    changed |= merge(merged.dual, changes.dual);
    changed |= merge(merged.scene_number, changes.scene_number);
    changed |= merge(merged.omitted, changes.omitted);
    changed |= merge(merged.depth, changes.depth);
    changed |= merge(merged.revision, changes.revision);
    changed |= merge(merged.audio, changes.audio);
    changed |= merge(merged.seconds, changes.seconds);
    if (!changed)
        return block;
    // Runs never reach past a shortened text.
    if (text_changed || styles_changed)
        merged.styles = normalise_styles(merged.text, merged.styles);
    return std::make_shared<Block const>(std::move(merged));
}

// Edits run in order, each on the result of the one before, so an insert may follow a block
// inserted earlier in the list. An update or delete whose block is gone is passed over, but a
// missing insert target refuses the whole list.
EditOutcome apply_edits(DocumentPtr const& document, std::vector<BlockEdit> const& edits)
{
    Blocks blocks = document->blocks;
    bool changed = false;
    for (BlockEdit const& edit : edits) {
        if (auto const* update = std::get_if<BlockUpdate>(&edit)) {
            if (auto at = find_block(blocks, update->block_id)) {
                BlockPtr merged = apply_changes(blocks[*at], update->changes);
                changed |= merged != blocks[*at];
                blocks[*at] = std::move(merged);
            }
        } else if (auto const* removal = std::get_if<BlockDelete>(&edit)) {
            if (auto at = find_block(blocks, removal->block_id)) {
                blocks.erase(blocks.begin() + static_cast<std::ptrdiff_t>(*at));
                changed = true;
            }
        } else if (auto const* insert = std::get_if<BlockInsert>(&edit)) {
            // Without after_id the block goes to the top of the script.
            std::size_t position = 0;
            if (insert->after_id) {
                auto at = find_block(blocks, *insert->after_id);
                if (!at)
                    return { document, messages::insert_target_missing(*insert->after_id) };
                position = *at + 1;
            }
            blocks.insert(blocks.begin() + static_cast<std::ptrdiff_t>(position), insert->block);
            changed = true;
        }
    }
    if (!changed)
        return { document, {} };
    Document result = *document;
    result.blocks = std::move(blocks);
    // The limit is tested once, on the final result against the original.
    if (auto refusal = outgrown_limit(*document, result))
        return { document, std::move(*refusal) };
    return { std::make_shared<Document const>(std::move(result)), {} };
}

}
