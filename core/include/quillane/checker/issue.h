#pragma once

#include <quillane/script/edit_list.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillane::checker {

enum class Severity {
    Error,
    Warning,
    Suggestion,
};

/// "error", "warning" or "suggestion".
std::string_view severity_text(Severity);

/// One way to mend an issue: a button label and the edits it makes. A fix marked for review needs
/// the writer's judgement, so fix all never applies it.
struct Fix {
    std::string label;
    std::vector<script::BlockEdit> edits;
    bool review = false;
};

/// Something the checker found: which rule, how serious, what to tell the writer, the block it
/// concerns (none for the whole document) and the fixes on offer.
struct Issue {
    std::string rule_id;
    Severity severity = Severity::Warning;
    std::string message;
    std::optional<std::string> block_id;
    std::vector<Fix> fixes;
};

using Issues = std::vector<Issue>;

/// "{ruleId}:{blockId}", with nothing after the colon for a whole-document issue: what fix all
/// remembers so that a fix that doesn't remove its own issue is applied only once.
std::string fix_key(Issue const&);

}
