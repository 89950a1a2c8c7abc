#include <quillane/checker/check.h>
#include <quillane/layout/pagination_cache.h>
#include <quillane/script/new_document.h>
#include <quillane/workspace/workspace.h>

#include <cassert>

namespace quillane {

Workspace::Workspace(Environment& environment)
    : m_environment(environment)
    , m_ids(environment)
    , m_document(script::blank_document(m_ids, script::FormatId::Feature))
    , m_editor_document(m_document)
{
}

Workspace::~Workspace() = default;

std::shared_ptr<checker::Issues const> Workspace::issues()
{
    if (m_checked != m_document || !m_issues) {
        script::DocumentPtr document = m_document;
        m_issues = std::make_shared<checker::Issues const>(
            checker::check_with(document, m_ids, {}, [this, document] { return m_pages.pagination(document); }));
        m_checked = std::move(document);
    }
    return m_issues;
}

bool Workspace::set_document(script::DocumentPtr document, std::string_view group_key, std::optional<std::int64_t> at)
{
    assert(document);
    if (document == m_document)
        return false;
    m_history.record(m_document, group_key, at ? *at : m_environment.now_milliseconds());
    install(std::move(document));
    return true;
}

bool Workspace::undo()
{
    auto restored = m_history.undo(m_document);
    if (!restored)
        return false;
    install(std::move(*restored));
    return true;
}

bool Workspace::redo()
{
    auto restored = m_history.redo(m_document);
    if (!restored)
        return false;
    install(std::move(*restored));
    return true;
}

void Workspace::mark_seen_by_editor()
{
    m_editor_document = m_document;
    m_editor_version = m_document_version;
}

void Workspace::install(script::DocumentPtr document)
{
    m_document = std::move(document);
    ++m_document_version;
}

}
