#pragma once

#include <quillane/layout/pagination.h>
#include <quillane/script/document.h>

#include <memory>
#include <string>

namespace quillane::layout {

/// One pagination per document value, shared by everything that reads pages (the page view, the
/// checker, the scene list, the status bar). A document is known by its identity: the same pointer
/// gives the same result without any work, and a new document wraps again only the blocks that
/// changed, since unchanged blocks are shared between document values.
///
/// **Example**
///     PaginationCache cache;
///     auto pages = cache.pagination(workspace.document());
class PaginationCache {
public:
    PaginationCache();
    ~PaginationCache();
    PaginationCache(PaginationCache const&) = delete;
    PaginationCache& operator=(PaginationCache const&) = delete;

    std::shared_ptr<Pagination const> pagination(script::DocumentPtr const&);

    /// The pagination as JSON text, written once per document value.
    std::shared_ptr<std::string const> pagination_json(script::DocumentPtr const&);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}
