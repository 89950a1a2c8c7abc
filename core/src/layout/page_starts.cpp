/*
 * Walks the blocks in order and records one whenever its page goes past the highest seen so far,
 * starting from page 0, which therefore gets no entry. An empty label falls back to the number, so
 * index 4 gives "5.".
 */
#include <quillane/layout/page_starts.h>

namespace quillane::layout {

std::vector<PageStart> page_starts(Pagination const& pagination)
{
    std::vector<PageStart> out;
    std::size_t last_page = 0;
    auto const& blocks = pagination.blocks();
    for (std::size_t i = 0; i < blocks.size() && i < pagination.block_page.size(); ++i) {
        auto const& page = pagination.block_page[i];
        if (!page || *page <= last_page)
            continue;
        last_page = *page;
        std::string label = *page < pagination.pages.size() ? pagination.pages[*page].label : std::string();
        if (label.empty())
            label = std::to_string(*page + 1) + ".";
        out.push_back({ blocks[i]->id, std::move(label) });
    }
    return out;
}

}
