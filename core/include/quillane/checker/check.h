#pragma once

#include <quillane/checker/rule.h>

#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace quillane::checker {

struct CheckOptions {
    /// The document's pagination when the caller already has it; otherwise it is made when a rule
    /// needs it.
    std::shared_ptr<layout::Pagination const> pagination;
    /// Rule ids switched off on top of the format's own.
    std::vector<std::string> disabled_rules;
    /// Another rule list; the standard rules when none.
    std::span<Rule const> rules;
};

/// The issues of a document: those of every rule that runs for its format (not switched off by the
/// format or the options), sorted by the position of their block, whole-document issues first,
/// then by severity; ties keep the order of the rule list.
///
/// **Example**
///     auto issues = check(document, ids);
///     issues.front().message;  // "This character cue has no dialogue under it."
Issues check(script::DocumentPtr const&, script::IdMaker&, CheckOptions const& = {});

/// `check`, taking the pagination from `pagination` when a rule needs it (a cache shared with the
/// page view). A pagination of another document is not used.
Issues check_with(script::DocumentPtr const&, script::IdMaker&, CheckOptions const&, PaginationSource pagination);

/// The document after the fix's edits, or the sentence of the edit that failed.
script::EditOutcome apply_fix(script::DocumentPtr const&, Fix const&);

inline constexpr int fix_all_limit = 500;

struct FixAllResult {
    script::DocumentPtr document;
    /// The issues fixed, in the order they were fixed.
    Issues fixed;
};

/// Applies, one at a time and checking afresh after each, the first issue that isn't a suggestion
/// and has exactly one fix not marked for review, never the same "{ruleId}:{blockId}" twice, until
/// none is left or `limit` fixes are made. The document itself comes back when nothing was fixed.
FixAllResult fix_all(script::DocumentPtr const&, script::IdMaker&, CheckOptions const& = {}, int limit = fix_all_limit);

/// Whether fix all would take this issue (before remembering keys).
bool fixable_by_fix_all(Issue const&);

}
