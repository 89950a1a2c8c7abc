#pragma once

#include <quillane/production/production.h>
#include <quillane/script/document.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillane {

/// The parts of the open project that Undo brings back together: a step may change any of them.
struct ProjectParts {
    script::DocumentPtr document;
    production::RecordPtr production;
    production::RecordPtr budget;

    bool operator==(ProjectParts const&) const = default;
};

/// The earlier states of the project (script document, production and budget records) that Undo brings back, and the later ones Redo brings back again.
/// Keystrokes in one place join one step: a change with the same non-empty grouping key as the
/// change before it, less than a second later, adds no step of its own.
///
/// **Example**
///     history.record(before, "type:b_1", at);        // a step
///     history.record(after_one, "type:b_1", at + 300); // joins it
class UndoHistory {
public:
    static constexpr std::size_t max_steps = 300;
    static constexpr std::int64_t join_milliseconds = 1'000;

    /// Notes that `before` was replaced at `at` (milliseconds) by a change with that key (empty for
    /// none). Drops every redo step.
    void record(ProjectParts before, std::string_view key, std::int64_t at);

    /// The document to restore in place of `current`, or nothing when there is no step.
    std::optional<ProjectParts> undo(ProjectParts current);
    std::optional<ProjectParts> redo(ProjectParts current);

    bool can_undo() const { return !m_undo.empty(); }
    bool can_redo() const { return !m_redo.empty(); }
    std::size_t undo_steps() const { return m_undo.size(); }
    std::size_t redo_steps() const { return m_redo.size(); }

private:
    // Oldest first, so the oldest step is the one dropped past the limit.
    std::deque<ProjectParts> m_undo;
    std::deque<ProjectParts> m_redo;
    // The key and time of the last recorded change; no key after an undo or a redo.
    std::string m_last_key;
    std::int64_t m_last_at = 0;
};

}
