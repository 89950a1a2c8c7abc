/*
 * Marks the blocks that changed between two states of a document with the colour of the open
 * revision, and finds or clears such marks. `mark_revisions` matches blocks by id, gathers the ids
 * to mark from additions, edits and deletions, then copies just the blocks whose mark must change.
 * The blocks and documents passed in aren't written to: a changed one is a fresh copy, and when
 * nothing changes the caller gets back the same pointer.
 */
#include <quillane/script/revision_history.h>
#include <quillane/script/revision_marks.h>

#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace quillane::script {

namespace {

// A difference in the mark alone is no edit. Without this, a block whose mark was just cleared
// would count as edited and be marked again.
bool same_apart_from_mark(Block const& a, Block const& b)
{
    if (a.revision == b.revision)
        return a == b;
    Block copy = b;
    copy.revision = a.revision;
    return a == copy;
}

}

DocumentPtr mark_revisions(Document const& previous, DocumentPtr const& next)
{
    auto open = open_revision(*next);
    if (!open)
        return next;

    // Keys are views into the ids of `previous` and values point at its block pointers, so
    // `previous` must stay alive and unchanged through the call.
    std::unordered_map<std::string_view, BlockPtr const*> before;
    before.reserve(previous.blocks.size());
    for (BlockPtr const& block : previous.blocks)
        before.emplace(block->id, &block);

    std::unordered_set<std::string_view> marked;
    std::unordered_set<std::string_view> surviving;
    for (BlockPtr const& block : next->blocks) {
        auto it = before.find(block->id);
        if (it == before.end()) {
            marked.insert(block->id);
            continue;
        }
        surviving.insert(block->id);
        BlockPtr const& old = *it->second;
        if (old != block && !same_apart_from_mark(*old, *block))
            marked.insert(block->id);
    }

    // A deletion marks the nearest survivor before it; a run of deletions at the very start marks
    // the first survivor after it.
    std::optional<std::string_view> last_survivor;
    bool deleted_before_any_survivor = false;
    // From A, B, C, D to A, D, both deletions mark A; from A, B, C to C, the flag waits through A
    // and B, and C is marked.
    for (BlockPtr const& block : previous.blocks) {
        if (surviving.count(block->id)) {
            if (deleted_before_any_survivor) {
                marked.insert(block->id);
                deleted_before_any_survivor = false;
            }
            last_survivor = block->id;
        } else if (last_survivor) {
            marked.insert(*last_survivor);
        } else {
            deleted_before_any_survivor = true;
        }
    }

    Blocks blocks;
    bool changed = false;
    for (std::size_t i = 0; i < next->blocks.size(); ++i) {
        BlockPtr const& block = next->blocks[i];
        if (!marked.count(block->id) || block->revision == open->color)
            continue;
        if (!changed) {
            blocks = next->blocks;
            changed = true;
        }
        auto copy = std::make_shared<Block>(*block);
        copy->revision = open->color;
        blocks[i] = std::move(copy);
    }
    if (!changed)
        return next;
    auto out = std::make_shared<Document>(*next);
    out->blocks = std::move(blocks);
    return out;
}

DocumentPtr clear_revision_marks(DocumentPtr const& document)
{
    if (!has_revision_marks(*document))
        return document;
    auto out = std::make_shared<Document>(*document);
    for (BlockPtr& block : out->blocks) {
        if (!block->revision)
            continue;
        auto copy = std::make_shared<Block>(*block);
        copy->revision.reset();
        block = std::move(copy);
    }
    return out;
}

bool has_revision_marks(Document const& document)
{
    for (BlockPtr const& block : document.blocks) {
        if (block->revision)
            return true;
    }
    return false;
}

}
