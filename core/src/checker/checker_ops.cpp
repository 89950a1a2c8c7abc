/*
 * Offers the checker to the interface as named operations that answer in JSON. A check looks at a
 * document sent with the call or at the workspace's own, while the two fixing operations change
 * only the workspace's document. To choose a fix, the caller sends back the rule, block and label
 * it got from a check. Changes go in through one helper, which answers with the document version.
 */
#include <quillane/checker/check.h>
#include <quillane/checker/issue_json.h>
#include <quillane/checker/messages.h>
#include <quillane/checker/rules.h>
#include <quillane/op_table.h>
#include <quillane/project/document_reader.h>
#include <quillane/workspace/user_change.h>
#include <quillane/workspace/workspace.h>

#include <unordered_set>

namespace quillane {

namespace {

using checker::Issues;

// How many of the issues fix all would take: the "n" of "Fix {n} Formatting Problems".
std::size_t fix_all_count(Issues const& issues)
{
    // `fix_all` tries each key once, so issues that share a rule and a block count as one: two on
    // block b1 and one on b2, all from one rule, give 2.
    std::unordered_set<std::string> keys;
    for (auto const& issue : issues) {
        if (checker::fixable_by_fix_all(issue))
            keys.insert(checker::fix_key(issue));
    }
    return keys.size();
}

Json issues_answer(Issues const& issues)
{
    return Json { { "issues", Json(checker::issues_to_json(issues)) }, { "fixAllCount", fix_all_count(issues) } };
}

std::vector<std::string> disabled_rules(Args const& args)
{
    std::vector<std::string> out;
    if (!args.has("disabledRules"))
        return out;
    // Entries that aren't strings are skipped without an error.
    for (Json const& id : args.array("disabledRules")) {
        if (id.is_string())
            out.push_back(id.get<std::string>());
    }
    return out;
}

// A fix is an ordinary change: notes move with their words and it is one undo step. It is made
// outside the editor, which catches up through `workspace.editorDelta`.
Json install_fix(Workspace& workspace, script::DocumentPtr const& before, script::DocumentPtr const& after)
{
    // `before` must be the document the edits started from, since the change is worked out from
    // the pair.
    workspace.set_document(settle_user_change(*before, after));
    return Json { { "version", workspace.document_version() } };
}

// The answer for the workspace's issues, made once per issue list: the interface asks again for
// every view that shows them.
struct AnswerCache {
    std::shared_ptr<Issues const> issues;
    Json answer;
};

Reply check_op(AnswerCache& cache, Workspace& workspace, Args const& args)
{
    checker::CheckOptions options;
    options.disabled_rules = disabled_rules(args);
    // A document sent along is checked on its own: the workspace lends only its id maker, and the
    // answer has no version.
    if (args.has("document")) {
        auto document = project::read_document(text::OrderedJson::parse(args.object("document").dump()));
        if (!document)
            return Reply::error(document.error());
        return Reply::ok(issues_answer(checker::check(document.value(), workspace.ids(), options)));
    }
    Json out;
    if (options.disabled_rules.empty()) {
        auto issues = workspace.issues();
        // The same pointer means the same list. The cache shares ownership of it, so its address
        // can't be reused by a newer list while it is remembered here.
        if (cache.issues != issues) {
            cache.answer = issues_answer(*issues);
            cache.issues = std::move(issues);
        }
        // This is a copy, so the version added below is read afresh for each call and never stored
        // in the cache.
        out = cache.answer;
    } else {
        // The workspace's list doesn't take these switched-off rules into account, so the rules
        // run again. Pagination is fetched only if one of them asks for it.
        script::DocumentPtr document = workspace.document();
        out = issues_answer(checker::check_with(document, workspace.ids(), options, [&] { return workspace.pagination(); }));
    }
    out["version"] = workspace.document_version();
    return Reply::ok(std::move(out));
}

Reply apply_fix_op(Workspace& workspace, Args const& args)
{
    std::string const& rule_id = args.text("ruleId");
    std::optional<std::string> block_id = args.optional_text("blockId");
    std::string const& label = args.text("label");
    auto issues = workspace.issues();
    // One rule may report a block several times, so a label that doesn't match moves the search on
    // to the next issue instead of ending it. A missing block id matches only issues about the
    // whole document.
    for (auto const& issue : *issues) {
        if (issue.rule_id != rule_id || issue.block_id != block_id)
            continue;
        for (auto const& fix : issue.fixes) {
            if (fix.label != label)
                continue;
            script::DocumentPtr before = workspace.document();
            script::EditOutcome outcome = checker::apply_fix(before, fix);
            if (!outcome.ok())
                return Reply::error(outcome.error);
            // Returning here leaves the workspace untouched, so a fix without effect adds no undo
            // step.
            if (outcome.document == before)
                return Reply::ok(Json { { "unchanged", true } });
            return Reply::ok(install_fix(workspace, before, outcome.document));
        }
    }
    return Reply::error(std::string(checker::messages::fix_not_found));
}

Reply fix_all_op(Workspace& workspace, Args const&)
{
    script::DocumentPtr before = workspace.document();
    checker::CheckOptions options;
    options.pagination = workspace.pagination();
    checker::FixAllResult result = checker::fix_all(before, workspace.ids(), options);
    Json fixed = checker::issues_to_json(result.fixed);
    if (result.document == before)
        return Reply::ok(Json { { "unchanged", true }, { "count", 0 }, { "fixed", fixed } });
    Json out = install_fix(workspace, before, result.document);
    out["count"] = result.fixed.size();
    out["fixed"] = std::move(fixed);
    return Reply::ok(std::move(out));
}

}

void add_checker_ops(OpTable& ops)
{
    ops.add("checker.rules", [](Workspace&, Args const&) { return Reply::ok(Json(checker::rules_to_json(checker::standard_rules()))); });
    // Copies of the handler share this one cache. A call for another workspace brings another
    // issue list, which simply replaces the stored answer.
    auto cache = std::make_shared<AnswerCache>();
    ops.add("checker.check", [cache](Workspace& workspace, Args const& args) { return check_op(*cache, workspace, args); });
    ops.add("checker.applyFix", apply_fix_op);
    ops.add("checker.fixAll", fix_all_op);
}

}
