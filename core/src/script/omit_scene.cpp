/*
 * Cuts a scene down to its heading, marked as omitted, and finds the scene that a block belongs
 * to. Both tasks use ends_scene for the limits of a scene, so they agree on where it stops.
 * omit_scene builds a new document that shares the untouched blocks with the old one; when it
 * refuses or has nothing to do, it returns the document it was given.
 */
#include <quillane/script/omit_scene.h>
#include <quillane/script/revision_messages.h>

namespace quillane::script {

namespace {

// Act breaks, act ends, sections and page breaks shape the script around its scenes; cutting a scene
// must leave "END OF ACT ONE" and "ACT TWO" where they are.
bool ends_scene(BlockType type)
{
    switch (type) {
    case BlockType::SceneHeading:
    case BlockType::ActBreak:
    case BlockType::ActEnd:
    case BlockType::Section:
    case BlockType::PageBreak:
        return true;
    default:
        return false;
    }
}

// Gives the index one past the scene's last block. The search starts behind the heading, which
// would otherwise end its own scene at once.
std::size_t scene_end(Blocks const& blocks, std::size_t heading)
{
    std::size_t end = heading + 1;
    while (end < blocks.size() && !ends_scene(blocks[end]->type))
        ++end;
    return end;
}

}

DocumentOutcome omit_scene(DocumentPtr const& document, std::string_view heading_id)
{
    auto heading = find_block(document->blocks, heading_id);
    if (!heading)
        return { document, {} };
    BlockPtr const& block = document->blocks[*heading];
    if (block->type != BlockType::SceneHeading)
        return { document, revision_messages::not_a_scene_heading };

    std::size_t end = scene_end(document->blocks, *heading);
    // An omitted heading can still have blocks under it; those are then removed and the heading
    // itself is reused below.
    if (block->omitted == true && end == *heading + 1)
        return { document, {} };

    Blocks blocks;
    // With the heading at 3 and an act break at 6, end is 6 and 6 − 3 − 1 = 2 blocks are dropped.
    blocks.reserve(document->blocks.size() - (end - *heading - 1));
    blocks.insert(blocks.end(), document->blocks.begin(), document->blocks.begin() + static_cast<std::ptrdiff_t>(*heading));
    if (block->omitted == true) {
        blocks.push_back(block);
    } else {
        auto omitted = std::make_shared<Block>(*block);
        omitted->omitted = true;
        blocks.push_back(std::move(omitted));
    }
    blocks.insert(blocks.end(), document->blocks.begin() + static_cast<std::ptrdiff_t>(end), document->blocks.end());

    auto out = std::make_shared<Document>(*document);
    out->blocks = std::move(blocks);
    return { std::move(out), {} };
}

std::optional<std::string> scene_holding(Blocks const& blocks, std::string_view block_id)
{
    auto at = find_block(blocks, block_id);
    if (!at)
        return std::nullopt;
    // Walks back from the block itself to index 0, so a heading belongs to its own scene and an
    // act break to none. Comparing before the decrement ends the loop after index 0 although the
    // index is unsigned.
    for (std::size_t i = *at + 1; i-- > 0;) {
        if (blocks[i]->type == BlockType::SceneHeading)
            return blocks[i]->id;
        if (ends_scene(blocks[i]->type))
            return std::nullopt;
    }
    return std::nullopt;
}

}
