/*
 * Keeps the pagination and JSON of the last document asked for, and builds each only when needed.
 * The document pointer is the key, so a changed document has to arrive under a new pointer to be
 * laid out again.
 */
#include "block_lines.h"
#include "paginate_with_memo.h"

#include <quillane/layout/pagination_cache.h>
#include <quillane/layout/pagination_json.h>

namespace quillane::layout {

struct PaginationCache::State {
    LayoutScratch scratch;
    // Held so that the pointer can't be reused by another document while it is the key.
    script::DocumentPtr document;
    std::shared_ptr<Pagination const> pagination;
    std::shared_ptr<std::string const> json;
};

PaginationCache::PaginationCache()
    : m_state(std::make_unique<State>())
{
}

PaginationCache::~PaginationCache() = default;

std::shared_ptr<Pagination const> PaginationCache::pagination(script::DocumentPtr const& document)
{
    State& state = *m_state;
    if (document != state.document || !state.pagination) {
        // The old result is replaced only after the new one is built, since the memo recognises
        // blocks by address and they must stay alive until then.
        state.pagination = std::make_shared<Pagination const>(paginate_with_memo(document, state.scratch, PageLockUse::Follow));
        state.document = document;
        state.json.reset();
    }
    return state.pagination;
}

std::shared_ptr<std::string const> PaginationCache::pagination_json(script::DocumentPtr const& document)
{
    auto pages = pagination(document);
    if (!m_state->json)
        m_state->json = std::make_shared<std::string const>(pagination_json_text(*pages));
    return m_state->json;
}

}
