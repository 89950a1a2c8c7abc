#pragma once

#include <quillane/layout/pagination.h>

#include <string>
#include <vector>

namespace quillane::layout {

/// A block that is the first to start on a page after the first page.
struct PageStart {
    std::string block_id;
    /// The page's label, or "{n}." when it has none.
    std::string label;

    bool operator==(PageStart const&) const = default;
};

/// The page-start markers the editor draws, in document order. A page that only continues a
/// speech or an action from the page before has no block starting on it and no marker.
std::vector<PageStart> page_starts(Pagination const&);

}
