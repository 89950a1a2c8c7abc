#pragma once

#include "block_lines.h"
#include "units.h"

#include <quillane/layout/pagination.h>

namespace quillane::layout {

enum class PageLockUse {
    Follow,
    Ignore,
};

/// What one pagination keeps for the next: the memo of block lines and buffers that would otherwise
/// be allocated afresh every time. Blocks are recognised by address, so the result of the last run
/// (which holds its document) must stay alive while the next one runs.
struct LayoutScratch {
    BlockLinesMemo memo;
    Units units;
    std::vector<int> rows_by_block;
};

/// `paginate`, wrapping again only the blocks the memo hasn't seen.
Pagination paginate_with_memo(script::DocumentPtr const&, LayoutScratch&, PageLockUse);

}
