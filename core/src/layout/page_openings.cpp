/*
 * Records which block opens each page and on which page each block starts, read from a finished
 * pagination.
 */
#include <quillane/layout/page_openings.h>

namespace quillane::layout {

script::PageOpenings page_openings(Pagination const& pagination)
{
    script::PageOpenings openings;
    openings.first_block_ids.reserve(pagination.pages.size());
    for (Page const& page : pagination.pages) {
        // Stays empty for a page without any block's line, but is still added, so that entries
        // match page indexes.
        std::optional<std::string> first;
        for (Line const& line : page.lines) {
            LineCell const* cell = line.block ? &line : (line.right && line.right->block ? &*line.right : nullptr);
            if (cell) {
                first = cell->block->id;
                break;
            }
        }
        openings.first_block_ids.push_back(std::move(first));
    }
    auto const& blocks = pagination.blocks();
    openings.block_page.reserve(blocks.size());
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        // A block that printed no line has no page and is left out.
        if (pagination.block_page[i])
            openings.block_page.emplace(blocks[i]->id, *pagination.block_page[i]);
    }
    return openings;
}

}
