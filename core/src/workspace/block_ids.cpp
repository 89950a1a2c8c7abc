/*
 * Gives every block of a document an id of its own. A first pass looks for the earliest missing or
 * repeated id, and a document without one is returned as the same pointer, which callers can
 * compare. Otherwise a second pass starts at that block and replaces the faulty ones in a copy,
 * leaving order and count as they were.
 */
#include <quillane/workspace/block_ids.h>

#include <string_view>
#include <unordered_set>

namespace quillane {

namespace {

// The fields a paragraph carries as its meta: everything but id, type, text and styles.
void drop_extra_fields(script::Block& block)
{
    block.extension.reset();
    block.dual.reset();
    block.scene_number.reset();
    block.omitted.reset();
    block.depth.reset();
    block.revision.reset();
    block.audio.reset();
    block.seconds.reset();
}

}

script::DocumentPtr fix_block_ids(script::DocumentPtr const& document, script::IdMaker& ids)
{
    script::Blocks const& blocks = document->blocks;
    // The views point into the blocks' own ids, which the document keeps alive.
    std::unordered_set<std::string_view> seen;
    seen.reserve(blocks.size());
    std::size_t first_bad = blocks.size();
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (blocks[i]->id.empty() || !seen.insert(blocks[i]->id).second) {
            first_bad = i;
            break;
        }
    }
    if (first_bad == blocks.size())
        return document;

    // A new id must not match one a later block already has, however unlikely.
    std::unordered_set<std::string> taken;
    taken.reserve(blocks.size());
    for (script::BlockPtr const& block : blocks)
        taken.insert(block->id);
    auto fresh_id = [&] {
        std::string id = ids.make("b");
        while (taken.count(id))
            id = ids.make("b");
        taken.insert(id);
        return id;
    };

    // Copies only the pointers; blocks that are not renewed stay shared with the given document.
    script::Blocks fixed = blocks;
    std::unordered_set<std::string> used;
    for (std::string_view id : seen)
        used.emplace(id);
    for (std::size_t i = first_bad; i < fixed.size(); ++i) {
        script::Block const& block = *fixed[i];
        bool missing = block.id.empty();
        // The first holder keeps its id. For ids a, b, a and an empty one, the third and fourth
        // blocks are renewed.
        if (!missing && used.insert(block.id).second)
            continue;
        script::Block renewed = block;
        renewed.id = fresh_id();
        // A repeated block also loses its extra fields; one that merely lacked an id keeps them.
        if (!missing)
            drop_extra_fields(renewed);
        used.insert(renewed.id);
        fixed[i] = std::make_shared<script::Block const>(std::move(renewed));
    }
    script::Document changed = *document;
    changed.blocks = std::move(fixed);
    return std::make_shared<script::Document const>(std::move(changed));
}

}
