#pragma once

#include "script/script_notation.h"
#include "support/fixed_environment.h"

#include <quillane/checker/check.h>
#include <quillane/checker/rules.h>

#include <string>
#include <vector>

// Issues written compactly: "b2 warning: Write it as (beat). [Change to (beat)]", with "*" after a
// label marked for review and "doc" for a whole-document issue.
namespace quillane::checker::notation {

using namespace script::notation;

inline std::string written(Issue const& issue)
{
    std::string out = issue.block_id.value_or("doc") + " " + std::string(severity_text(issue.severity)) + ": " + issue.message;
    if (!issue.fixes.empty()) {
        out += " [";
        for (std::size_t i = 0; i < issue.fixes.size(); ++i) {
            out += (i ? "; " : "") + issue.fixes[i].label + (issue.fixes[i].review ? "*" : "");
        }
        out += "]";
    }
    return out;
}

inline script::DocumentPtr in_format(script::DocumentPtr const& document, script::FormatId format)
{
    auto copy = std::make_shared<script::Document>(*document);
    copy->format = format;
    return copy;
}

/// Runs the checker on a document with a fixed world, through every rule or through one.
class Checking {
public:
    Issues issues(script::DocumentPtr const& document, std::string_view only_rule = {})
    {
        CheckOptions options;
        Rules one;
        if (!only_rule.empty()) {
            Rule const* rule = find_rule(only_rule);
            if (!rule)
                return {};
            one.push_back(*rule);
            options.rules = one;
        }
        return check(document, ids, options);
    }

    std::vector<std::string> found(script::DocumentPtr const& document, std::string_view only_rule = {})
    {
        std::vector<std::string> out;
        for (Issue const& issue : issues(document, only_rule))
            out.push_back(written(issue));
        return out;
    }

    /// Fix all, through every rule or through one.
    FixAllResult fixing_all(script::DocumentPtr const& document, std::string_view only_rule = {})
    {
        CheckOptions options;
        Rules one;
        if (!only_rule.empty()) {
            one.push_back(*find_rule(only_rule));
            options.rules = one;
        }
        return fix_all(document, ids, options);
    }

    /// The document after the first issue's fix number `fix`.
    script::DocumentPtr fixed(script::DocumentPtr const& document, std::string_view rule, std::size_t fix = 0, std::size_t issue = 0)
    {
        Issues all = issues(document, rule);
        if (issue >= all.size() || fix >= all[issue].fixes.size())
            return nullptr;
        auto outcome = apply_fix(document, all[issue].fixes[fix]);
        return outcome.ok() ? outcome.document : nullptr;
    }

    /// The text of one block after the fix, or "(no fix)".
    std::string fixed_text(script::DocumentPtr const& document, std::string_view rule, std::size_t block, std::size_t fix = 0,
        std::size_t issue = 0)
    {
        auto after = fixed(document, rule, fix, issue);
        if (!after || block >= after->blocks.size())
            return "(no fix)";
        return after->blocks[block]->text;
    }

    quillane::testing::FixedEnvironment environment;
    script::IdMaker ids { environment };
};

using Found = std::vector<std::string>;

}
