/*
 * Checks an edited document against the size limits and answers the message for the first limit
 * exceeded, or nothing when it fits. Blocks are shared through pointers to constant data, so a
 * block kept from the old document is skipped by comparing addresses. Text that was too long
 * before therefore does not stop edits elsewhere.
 */
#include <quillane/script/messages.h>
#include <quillane/script/stored_limits.h>
#include <quillane/text/utf16.h>

#include <unordered_set>

namespace quillane::script {

namespace {

// Lengths count UTF-16 code units; a text no longer in bytes than the limit needs no counting.
bool fits(std::string const& text, std::size_t limit)
{
    return text.size() <= limit || text::utf16_length(text) <= limit;
}

bool fits(std::optional<std::string> const& text, std::size_t limit)
{
    return !text || fits(*text, limit);
}

char const* outgrown_limit(Block const& block)
{
    if (!fits(block.text, block_limits::text))
        return messages::block_text_too_long;
    if (!fits(block.audio, block_limits::audio))
        return messages::audio_too_long;
    if (block.styles.size() > block_limits::styles)
        return messages::too_many_style_runs;
    if (!fits(block.extension, block_limits::extension))
        return messages::extension_too_long;
    if (!fits(block.scene_number, block_limits::scene_number))
        return messages::scene_number_too_long;
    return nullptr;
}

}

std::optional<std::string> outgrown_limit(Document const& before, Document const& after)
{
    // The count is judged on the new document alone, whatever the old one held.
    if (after.blocks.size() > document_limits::blocks)
        return messages::too_many_blocks;
    // Edits in place keep every other block where it was; otherwise the old blocks are looked up.
    bool in_place = before.blocks.size() == after.blocks.size();
    std::unordered_set<Block const*> old;
    if (!in_place) {
        old.reserve(before.blocks.size());
        for (BlockPtr const& block : before.blocks)
            old.insert(block.get());
    }
    for (std::size_t i = 0; i < after.blocks.size(); ++i) {
        Block const* block = after.blocks[i].get();
        // Identity decides, not equality: a copied block with the same content is measured again.
        // With equal counts, a block moved to another index is measured too.
        if (in_place ? block == before.blocks[i].get() : old.count(block) > 0)
            continue;
        if (char const* refusal = outgrown_limit(*block))
            return refusal;
    }
    return std::nullopt;
}

}
