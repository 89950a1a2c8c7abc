/*
 * Holds the current project as three shared, read-only parts: document, production and budget.
 * Changes pass through change, which records the old state for undo, while loading clears the
 * history instead. Both, like undo and redo, end in install, the one place that raises the version
 * counters. Issues and scenes are worked out on request and kept until the document pointer
 * changes. The editor's last seen document and version are stored apart, as the base for the next
 * delta.
 */
#include <quillane/checker/check.h>
#include <quillane/layout/pagination_cache.h>
#include <quillane/script/new_document.h>
#include <quillane/workspace/workspace.h>

#include <cassert>

namespace quillane {

namespace {

production::RecordPtr shared(production::OrderedJson value)
{
    return std::make_shared<production::OrderedJson const>(std::move(value));
}

}

// The blank document takes its ids from m_ids and the editor's document is taken from m_parts, so
// the class must declare these members in that order.
Workspace::Workspace(Environment& environment)
    : m_environment(environment)
    , m_ids(environment)
    , m_parts { script::blank_document(m_ids, script::FormatId::Feature), shared(production::empty_production()),
        shared(production::empty_budget()) }
    , m_editor_document(m_parts.document)
{
}

Workspace::~Workspace() = default;

std::shared_ptr<checker::Issues const> Workspace::issues()
{
    // Comparing pointers is enough because an edit installs a new document object instead of
    // altering the old one.
    if (m_checked != m_parts.document || !m_issues) {
        script::DocumentPtr document = m_parts.document;
        // Pagination is passed as a function, so the checker can ask for pages when it needs them.
        m_issues = std::make_shared<checker::Issues const>(
            checker::check_with(document, m_ids, {}, [this, document] { return m_pages.pagination(document); }));
        m_checked = std::move(document);
    }
    return m_issues;
}

std::shared_ptr<production::SceneList const> Workspace::scenes()
{
    if (m_listed != m_parts.document || !m_scenes) {
        script::DocumentPtr document = m_parts.document;
        m_scenes = std::make_shared<production::SceneList const>(production::scene_list(*document, *pagination()));
        m_listed = std::move(document);
    }
    return m_scenes;
}

bool Workspace::set_document(script::DocumentPtr document, std::string_view group_key, std::optional<std::int64_t> at)
{
    assert(document);
    return change({ std::move(document), m_parts.production, m_parts.budget }, group_key, at);
}

bool Workspace::set_production(production::RecordPtr production, std::string_view group_key, std::optional<std::int64_t> at)
{
    assert(production);
    // Goes through set_parts, not straight to change, because moving paperwork can alter the
    // budget too; both then form one undo step.
    return set_parts({ m_parts.document, std::move(production), m_parts.budget }, group_key, at);
}

bool Workspace::set_parts(ProjectParts next, std::string_view group_key, std::optional<std::int64_t> at)
{
    assert(next.document && next.production && next.budget);
    if (next.production->contains("paperwork")) {
        // The records are shared and read-only, and undo steps may hold them, so the move works on
        // copies.
        production::OrderedJson moved = *next.production;
        production::OrderedJson budget = *next.budget;
        production::move_paperwork(moved, budget);
        next.production = shared(std::move(moved));
        next.budget = shared(std::move(budget));
    }
    return change(std::move(next), group_key, at);
}

bool Workspace::set_budget(production::RecordPtr budget, std::string_view group_key, std::optional<std::int64_t> at)
{
    assert(budget);
    return change({ m_parts.document, m_parts.production, std::move(budget) }, group_key, at);
}

bool Workspace::change(ProjectParts next, std::string_view group_key, std::optional<std::int64_t> at)
{
    // An unchanged project must not reach the history, where recording would add an empty step and
    // clear redo.
    if (next == m_parts)
        return false;
    // Recorded before install, while m_parts is still the old state.
    m_history.record(m_parts, group_key, at ? *at : m_environment.now_milliseconds());
    install(std::move(next));
    return true;
}

void Workspace::load_document(script::DocumentPtr document)
{
    assert(document);
    // Older steps hold the previous document, and undoing into them would bring it back.
    m_history = UndoHistory {};
    install({ std::move(document), m_parts.production, m_parts.budget });
}

void Workspace::load_records(production::RecordPtr production, production::RecordPtr budget)
{
    assert(production && budget);
    if (production->contains("paperwork")) {
        production::OrderedJson record = *production;
        production::OrderedJson budget_record = *budget;
        production::move_paperwork(record, budget_record);
        production = shared(std::move(record));
        budget = shared(std::move(budget_record));
    }
    m_history = UndoHistory {};
    install({ m_parts.document, std::move(production), std::move(budget) });
}

bool Workspace::undo()
{
    // The history receives a copy of the current parts, which redo later restores.
    auto restored = m_history.undo(m_parts);
    if (!restored)
        return false;
    install(std::move(*restored));
    return true;
}

bool Workspace::redo()
{
    auto restored = m_history.redo(m_parts);
    if (!restored)
        return false;
    install(std::move(*restored));
    return true;
}

void Workspace::mark_seen_by_editor()
{
    // Document and version must move together, since a delta compares against the one and names
    // the other as its base.
    m_editor_document = m_parts.document;
    m_editor_version = m_document_version;
}

void Workspace::install(ProjectParts parts)
{
    // The comparisons need the old parts, so they come before the assignment. Versions rise on
    // undo as well: undoing a document change at version 4 gives 5, not 3, so a view that drew
    // version 3 still sees a difference.
    if (parts.document != m_parts.document)
        ++m_document_version;
    if (parts.production != m_parts.production)
        ++m_production_version;
    if (parts.budget != m_parts.budget)
        ++m_budget_version;
    m_parts = std::move(parts);
}

}
