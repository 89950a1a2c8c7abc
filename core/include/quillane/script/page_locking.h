#pragma once

#include <quillane/script/document.h>
#include <quillane/script/document_outcome.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quillane::script {

/// What locking needs from a pagination of the document without its lock.
struct PageOpenings {
    /// One entry per page, in page order: the block of the page's first line that belongs to a block
    /// (either column), or nothing for a page without one.
    std::vector<std::optional<std::string>> first_block_ids;
    /// The index of the page holding each block's first line (the pagination's `blockPage`).
    std::unordered_map<std::string, std::size_t> block_page;
};

namespace page_lock_limits {
inline constexpr std::size_t pages = 5'000;
inline constexpr std::size_t locked_at = 64;
inline constexpr std::size_t label = 16;
}

/// Freezes the page list: one locked page per page that has a block line, labelled by its position
/// ("1" for the first page), naming that block and whether it began on an earlier page. Pagination
/// then keeps text from flowing past these boundaries. Fails, changing nothing, past 5,000 pages.
DocumentOutcome lock_pages(DocumentPtr const&, PageOpenings const&, std::string_view locked_at);

/// Lock Pages and Scene Numbers as one change: the scenes are numbered (keeping existing numbers with
/// lettered inserts when any heading has one) and the pages locked. Scene numbers don't move lines,
/// so the openings of the document as it was serve for the numbered one.
DocumentOutcome lock_pages_and_scene_numbers(DocumentPtr const&, PageOpenings const&, std::string_view locked_at);

/// Removes the page lock.
DocumentPtr unlock_pages(DocumentPtr const&);

}
