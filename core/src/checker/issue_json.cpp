/*
 * Turns issues and rules into JSON for use outside the checker, with keys kept in the order they
 * are added because the ordered JSON type is used.
 */
#include <quillane/checker/issue_json.h>
#include <quillane/script/edit_list_json.h>

namespace quillane::checker {

using OrderedJson = nlohmann::ordered_json;

OrderedJson issue_to_json(Issue const& issue)
{
    OrderedJson fixes = OrderedJson::array();
    for (Fix const& fix : issue.fixes) {
        OrderedJson entry { { "label", fix.label }, { "edits", script::edits_to_json(fix.edits) } };
        // Written only when set, so a reader must take a missing "review" as false.
        if (fix.review)
            entry["review"] = true;
        fixes.push_back(std::move(entry));
    }
    OrderedJson out { { "ruleId", issue.rule_id }, { "severity", severity_text(issue.severity) }, { "message", issue.message } };
    // The key is present in either case: an issue about the whole document has null here, not a
    // missing field.
    out["blockId"] = issue.block_id ? OrderedJson(*issue.block_id) : OrderedJson(nullptr);
    out["fixes"] = std::move(fixes);
    return out;
}

OrderedJson issues_to_json(Issues const& issues)
{
    OrderedJson out = OrderedJson::array();
    for (Issue const& issue : issues)
        out.push_back(issue_to_json(issue));
    return out;
}

OrderedJson rules_to_json(std::span<Rule const> rules)
{
    // Rules keep the order of the span, and an empty one gives an empty array.
    OrderedJson out = OrderedJson::array();
    for (Rule const& rule : rules) {
        out.push_back(OrderedJson { { "id", rule.id }, { "appliesTo", applies_to_text(rule.applies_to) },
            { "severity", severity_text(rule.severity) }, { "description", rule.description } });
    }
    return out;
}

}
