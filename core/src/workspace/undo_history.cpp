/*
 * Keeps whole project states on two bounded stacks, one for undo and one for redo. A step moves
 * the current state onto the opposite stack and hands back the one to restore, which the caller
 * must install.
 */
#include <quillane/workspace/undo_history.h>

#include <cassert>

namespace quillane {

namespace {

void push_bounded(std::deque<ProjectParts>& steps, ProjectParts document)
{
    steps.push_back(std::move(document));
    if (steps.size() > UndoHistory::max_steps)
        steps.pop_front();
}

}

void UndoHistory::record(ProjectParts before, std::string_view key, std::int64_t at)
{
    assert(before.document && before.production && before.budget);
    // A clock that stepped back never joins: the step boundary is the safer guess.
    bool joins = !key.empty() && key == m_last_key && !m_undo.empty() && at >= m_last_at
        && at - m_last_at < join_milliseconds;
    // When a change joins, its before state is dropped, because the stack already holds the one
    // from the group's start. The time limit runs from the latest change, not the first.
    if (!joins)
        push_bounded(m_undo, std::move(before));
    m_redo.clear();
    m_last_key = key;
    m_last_at = at;
}

std::optional<ProjectParts> UndoHistory::undo(ProjectParts current)
{
    // Without this, the next change could join a step made before the undo.
    m_last_key.clear();
    if (m_undo.empty())
        return std::nullopt;
    ProjectParts restored = std::move(m_undo.back());
    m_undo.pop_back();
    push_bounded(m_redo, std::move(current));
    return restored;
}

std::optional<ProjectParts> UndoHistory::redo(ProjectParts current)
{
    m_last_key.clear();
    if (m_redo.empty())
        return std::nullopt;
    ProjectParts restored = std::move(m_redo.back());
    m_redo.pop_back();
    push_bounded(m_undo, std::move(current));
    return restored;
}

}
