#pragma once

#include <quillane/checker/issue.h>
#include <quillane/environment.h>
#include <quillane/layout/pagination_cache.h>
#include <quillane/production/production.h>
#include <quillane/production/scene_list.h>
#include <quillane/script/document.h>
#include <quillane/script/ids.h>
#include <quillane/workspace/undo_history.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace quillane::layout {
class PaginationCache;
}

namespace quillane {

/// The open project as the core holds it. It grows a part at a time: the script document, previs,
/// production, budget and the later list, with the undo history and the caches derived from them.
class Workspace {
public:
    explicit Workspace(Environment& environment);
    ~Workspace();

    Workspace(Workspace const&) = delete;
    Workspace& operator=(Workspace const&) = delete;

    Environment& environment() { return m_environment; }
    script::IdMaker& ids() { return m_ids; }

    script::DocumentPtr const& document() const { return m_parts.document; }
    /// Goes up by one on every change of the document, so views can tell a new value from a seen one.
    std::uint64_t document_version() const { return m_document_version; }

    /// Replaces the document as one undoable change. Every change of the document comes through
    /// here. Keystrokes pass their grouping key ("type:{blockId}", "title", "title-page") so that
    /// they join one step; `at` is the change's time in milliseconds, now when not given. Handing
    /// back the current document itself is no change: nothing is recorded, the version stays and
    /// the answer is false.
    bool set_document(script::DocumentPtr, std::string_view group_key = {}, std::optional<std::int64_t> at = {});

    /// The current document laid out in pages, made once per document value and shared by everything
    /// that reads pages (the page view, locking, the PDF, the checker).
    std::shared_ptr<layout::Pagination const> pagination() { return m_pages.pagination(m_parts.document); }
    /// The same pages as the JSON text the interface reads.
    std::shared_ptr<std::string const> pagination_json() { return m_pages.pagination_json(m_parts.document); }

    /// The format checker's issues of the current document, made once per document value on the
    /// pagination above. Asked for when typing pauses, never on a keystroke.
    std::shared_ptr<checker::Issues const> issues();

    /// Starts the session from a document (the stored draft, the sample): it replaces the current one
    /// with no step to undo, and the history starts empty.
    void load_document(script::DocumentPtr);

    /// The production and budget records, each as its reader made it.
    production::RecordPtr const& production() const { return m_parts.production; }
    production::RecordPtr const& budget() const { return m_parts.budget; }
    std::uint64_t production_version() const { return m_production_version; }
    std::uint64_t budget_version() const { return m_budget_version; }

    /// Replaces the production record as one undoable change, as `set_document` does for the script.
    /// Paperwork of older data moves into the budget record in the same step.
    bool set_production(production::RecordPtr, std::string_view group_key = {}, std::optional<std::int64_t> at = {});
    bool set_budget(production::RecordPtr, std::string_view group_key = {}, std::optional<std::int64_t> at = {});

    /// Replaces all three parts as one undoable change (opening a project file).
    bool set_parts(ProjectParts, std::string_view group_key = {}, std::optional<std::int64_t> at = {});

    /// Starts the session's records (a stored project, the sample) with no step to undo; the history
    /// starts empty.
    void load_records(production::RecordPtr production, production::RecordPtr budget);

    /// The scene list of the current document, made once per document value.
    std::shared_ptr<production::SceneList const> scenes();

    /// Puts back the parts as they were before the last step; false when there is none.
    bool undo();
    bool redo();
    UndoHistory const& history() const { return m_history; }

    /// The document the script editor shows, as it last learnt it from the core; deltas for the
    /// editor are taken against it.
    script::DocumentPtr const& editor_document() const { return m_editor_document; }
    std::uint64_t editor_version() const { return m_editor_version; }
    /// The editor now shows the current document.
    void mark_seen_by_editor();

private:
    // The one door every change of a part goes through.
    bool change(ProjectParts, std::string_view group_key, std::optional<std::int64_t> at);
    void install(ProjectParts);

    Environment& m_environment;
    script::IdMaker m_ids;
    ProjectParts m_parts;
    std::uint64_t m_document_version = 0;
    std::uint64_t m_production_version = 0;
    std::uint64_t m_budget_version = 0;
    UndoHistory m_history;
    script::DocumentPtr m_editor_document;
    std::uint64_t m_editor_version = 0;
    layout::PaginationCache m_pages;
    // The document last checked, held so that its address can't be taken by another while it is the key.
    script::DocumentPtr m_checked;
    std::shared_ptr<checker::Issues const> m_issues;
    script::DocumentPtr m_listed;
    std::shared_ptr<production::SceneList const> m_scenes;
};

}
