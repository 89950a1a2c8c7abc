#pragma once

#include "block_lines.h"

#include <quillane/layout/pagination.h>

namespace quillane::layout {

enum class PageLockUse {
    Follow,
    Ignore,
};

/// `paginate`, wrapping again only the blocks the memo hasn't seen.
Pagination paginate_with_memo(script::Document const&, BlockLinesMemo&, PageLockUse);

}
