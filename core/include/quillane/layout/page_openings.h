#pragma once

#include <quillane/layout/pagination.h>
#include <quillane/script/page_locking.h>

namespace quillane::layout {

/// What locking the pages takes from a pagination without the lock: each page's first block (either
/// column) and the page where each block begins.
script::PageOpenings page_openings(Pagination const&);

}
