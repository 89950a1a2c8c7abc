#pragma once

#include <quillane/checker/issue.h>
#include <quillane/checker/rule.h>

#include <nlohmann/json.hpp>

#include <span>

namespace quillane::checker {

/// `{ruleId, severity, message, blockId, fixes: [{label, edits, review?}]}`; `blockId` is null for a
/// whole-document issue.
nlohmann::ordered_json issue_to_json(Issue const&);
nlohmann::ordered_json issues_to_json(Issues const&);

/// `{id, appliesTo, severity, description}` of each rule, in order.
nlohmann::ordered_json rules_to_json(std::span<Rule const>);

}
