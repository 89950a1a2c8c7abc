/*
 * Runs the rules over a script, puts what they report into reading order, and applies fixes singly
 * or in bulk. A check builds one context, passes it with a shared issue list to each rule that is
 * switched on, then sorts the list. The bulk fix repeats that cycle: check, take the first
 * eligible issue, apply its fix, check the resulting document. Pagination is tied to one document,
 * so it has to be fetched anew once a fix has gone in.
 */
#include <quillane/checker/check.h>
#include <quillane/checker/rules.h>
#include <quillane/layout/pagination.h>
#include <quillane/layout/pagination_cache.h>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace quillane::checker {

std::string_view severity_text(Severity severity)
{
    switch (severity) {
    case Severity::Error:
        return "error";
    case Severity::Warning:
        return "warning";
    case Severity::Suggestion:
        return "suggestion";
    }
    return "warning";
}

std::string_view applies_to_text(AppliesTo applies_to)
{
    switch (applies_to) {
    case AppliesTo::All:
        return "all";
    case AppliesTo::Screen:
        return "screen";
    case AppliesTo::Prose:
        return "prose";
    case AppliesTo::Av:
        return "av";
    }
    return "all";
}

std::string fix_key(Issue const& issue)
{
    return issue.rule_id + ":" + issue.block_id.value_or("");
}

CheckContext::CheckContext(script::DocumentPtr document, script::IdMaker& ids, PaginationSource pagination)
    : m_document(std::move(document))
    , m_format(&script::script_format(m_document->format))
    , m_ids(ids)
    , m_source(std::move(pagination))
{
}

// Nothing is laid out until a rule asks, and the result is then kept for the rest of the run. What
// the source gives is used only if it was made from this same document; a null or outdated one is
// replaced by a new layout.
layout::Pagination const& CheckContext::pagination()
{
    if (!m_pagination) {
        if (m_source)
            m_pagination = m_source();
        if (!m_pagination || m_pagination->document != m_document)
            m_pagination = std::make_shared<layout::Pagination const>(layout::paginate(m_document));
    }
    return *m_pagination;
}

namespace {

bool runs_for(Rule const& rule, script::ScriptFormat const& format, CheckOptions const& options)
{
    // The two kinds are separate enums, so they are compared by their texts, which must be spelled
    // alike on both sides.
    if (rule.applies_to != AppliesTo::All && applies_to_text(rule.applies_to) != script::format_kind_text(format.kind))
        return false;
    for (std::string_view off : format.disabled_rules) {
        if (off == rule.id)
            return false;
    }
    for (std::string const& off : options.disabled_rules) {
        if (off == rule.id)
            return false;
    }
    return true;
}

}

Issues check(script::DocumentPtr const& document, script::IdMaker& ids, CheckOptions const& options)
{
    auto given = options.pagination;
    return check_with(document, ids, options, [given] { return given; });
}

Issues check_with(script::DocumentPtr const& document, script::IdMaker& ids, CheckOptions const& options, PaginationSource pagination)
{
    std::span<Rule const> rules = options.rules.empty() ? standard_rules() : options.rules;
    CheckContext context(document, ids, std::move(pagination));

    Issues issues;
    for (Rule const& rule : rules) {
        if (runs_for(rule, context.format(), options) && rule.check)
            rule.check(context, issues);
    }

    // Whole-document issues first (-1), an unknown block as if on the first (0).
    std::unordered_map<std::string_view, long> position;
    position.reserve(document->blocks.size());
    // The keys are views into the ids of the document's blocks, so the blocks must outlive the
    // map. If an id occurs twice, emplace keeps the earlier position.
    for (std::size_t i = 0; i < document->blocks.size(); ++i)
        position.emplace(document->blocks[i]->id, static_cast<long>(i));
    auto place = [&](Issue const& issue) -> long {
        if (!issue.block_id)
            return -1;
        auto found = position.find(*issue.block_id);
        return found == position.end() ? 0 : found->second;
    };
    std::vector<std::pair<long, std::size_t>> order;
    order.reserve(issues.size());
    for (std::size_t i = 0; i < issues.size(); ++i)
        order.emplace_back(place(issues[i]), i);
    // Equal entries stay in the order the rules reported them. With equal severities, issues at
    // places 4, -1 and 4 come out as the second, the first, the third.
    std::stable_sort(order.begin(), order.end(), [&](auto const& a, auto const& b) {
        if (a.first != b.first)
            return a.first < b.first;
        return issues[a.second].severity < issues[b.second].severity;
    });
    Issues sorted;
    sorted.reserve(issues.size());
    for (auto const& [_, index] : order)
        sorted.push_back(std::move(issues[index]));
    return sorted;
}

script::EditOutcome apply_fix(script::DocumentPtr const& document, Fix const& fix)
{
    return script::apply_edits(document, fix.edits);
}

// With several fixes nothing here could tell which to take, so exactly one is required.
bool fixable_by_fix_all(Issue const& issue)
{
    return issue.severity != Severity::Suggestion && issue.fixes.size() == 1 && !issue.fixes.front().review;
}

// Each round handles at most one issue, because an edit can move or remove the others. A key is
// tried once only, so two rules that undo each other's work can't keep the loop going. Failed
// fixes use up rounds of `limit` too.
FixAllResult fix_all(script::DocumentPtr const& document, script::IdMaker& ids, CheckOptions const& options, int limit)
{
    FixAllResult result { document, {} };
    std::unordered_set<std::string> done;
    // Fixes change a block or two, so the cache lays out again only those.
    layout::PaginationCache pages;
    bool first = true;
    for (int round = 0; round < limit; ++round) {
        // The caller's pagination describes the starting document, so only the first round may use
        // it.
        std::shared_ptr<layout::Pagination const> given = first ? options.pagination : nullptr;
        first = false;
        Issues issues = check_with(result.document, ids, options, [&] { return given ? given : pages.pagination(result.document); });
        auto next = std::find_if(issues.begin(), issues.end(),
            [&](Issue const& issue) { return fixable_by_fix_all(issue) && !done.count(fix_key(issue)); });
        if (next == issues.end())
            break;
        done.insert(fix_key(*next));
        script::EditOutcome outcome = apply_fix(result.document, next->fixes.front());
        // A fix whose edits can't be applied is remembered and passed over.
        if (!outcome.ok())
            continue;
        result.document = outcome.document;
        result.fixed.push_back(std::move(*next));
    }
    return result;
}

}
