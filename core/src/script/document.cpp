/*
 * Compares two documents by content and finds a block by its id.
 */
#include <quillane/script/document.h>

namespace quillane::script {

bool same_content(Document const& a, Document const& b)
{
    if (a.blocks.size() != b.blocks.size())
        return false;
    for (std::size_t i = 0; i < a.blocks.size(); ++i) {
        // Edited documents can share block pointers, so equal pointers settle most comparisons
        // cheaply and the text is compared only where they differ.
        if (a.blocks[i] != b.blocks[i] && !(*a.blocks[i] == *b.blocks[i]))
            return false;
    }
    return a.id == b.id && a.format == b.format && a.title_page == b.title_page && a.spot == b.spot
        && a.page_lock == b.page_lock && a.revisions == b.revisions && a.dictionary == b.dictionary
        && a.comments == b.comments && a.beats == b.beats;
}

std::optional<std::size_t> find_block(Blocks const& blocks, std::string_view id)
{
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        // The search is linear and returns the first block with that id.
        if (blocks[i]->id == id)
            return i;
    }
    return std::nullopt;
}

}
