/*
 * Finds the character cue that owns a block of a speech and works out the opposite of its dual
 * flag, leaving the document itself unchanged for the caller to edit.
 */
#include <quillane/script/dual_dialogue.h>

namespace quillane::script {

namespace {

bool is_speech_line(BlockType type)
{
    return type == BlockType::Dialogue || type == BlockType::Parenthetical;
}

}

std::optional<DualToggle> toggle_dual(Document const& document, std::size_t block_index)
{
    Blocks const& blocks = document.blocks;
    if (block_index >= blocks.size())
        return std::nullopt;
    std::size_t cue_index = block_index;
    // Walks up over dialogue and parentheticals to the cue; a speech line with nothing above it
    // has none.
    while (is_speech_line(blocks[cue_index]->type)) {
        if (cue_index == 0)
            return std::nullopt;
        --cue_index;
    }
    Block const& cue = *blocks[cue_index];
    if (cue.type != BlockType::Character || cue_index == 0)
        return std::nullopt;
    bool dual = cue.dual.value_or(false);
    // Turning dual on needs a speech line directly above the cue, but turning it off does not.
    if (!dual && !is_speech_line(blocks[cue_index - 1]->type))
        return std::nullopt;
    return DualToggle { cue.id, !dual };
}

}
