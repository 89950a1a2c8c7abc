/*
 * Provides the operations that compare two drafts and that merge an incoming draft into the open
 * one. Documents are read from the arguments first, and a failed read is returned as an error
 * before any comparing or merging. The preview and the real merge share merge_with_open, so both
 * work from the open document and production record in the same way; only the real one hands the
 * result to the workspace.
 */
#include <quillane/formats/compare.h>
#include <quillane/formats/merge_new_draft.h>
#include <quillane/op_table.h>
#include <quillane/project/document_reader.h>
#include <quillane/script/document_json.h>
#include <quillane/workspace/workspace.h>

namespace quillane {

namespace {

using text::OrderedJson;

// A document handed in by the interface, or the open one when the argument is left out.
project::ReadResult<script::DocumentPtr> document_or_open(Workspace& workspace, Args const& args, std::string_view name)
{
    // Either side may be left out; with both left out the open document is compared with itself.
    if (!args.has(name))
        return workspace.document();
    return project::read_document(OrderedJson(args.object(name)));
}

Reply compare_drafts_op(Workspace& workspace, Args const& args)
{
    auto earlier = document_or_open(workspace, args, "earlier");
    if (!earlier)
        return Reply::error(earlier.error());
    auto later = document_or_open(workspace, args, "later");
    if (!later)
        return Reply::error(later.error());
    return Reply::ok(formats::comparison_json(formats::compare_drafts(*earlier.value(), *later.value())));
}

Json counts_json(std::vector<formats::DraftChange> const& changes)
{
    // All four kinds start at zero, so a kind that does not occur is still reported. The keys must
    // match what mark_id returns.
    Json counts = { { "same", 0 }, { "changed", 0 }, { "added", 0 }, { "cut", 0 } };
    std::size_t cut_tags = 0;
    std::size_t lost_tags = 0;
    for (auto const& change : changes) {
        auto& count = counts[std::string(formats::mark_id(change.kind))];
        count = count.get<std::size_t>() + 1;
        // Tags count here only for cut scenes, while lost tags are gathered from every change. A
        // cut with 3 tags and none lost, plus a changed scene with 2 lost tags, give cutTags 3 and
        // lostTags 2.
        if (change.kind == formats::ChangeMark::Cut)
            cut_tags += change.tags;
        lost_tags += change.lost_tags.size();
    }
    counts["cutTags"] = cut_tags;
    counts["lostTags"] = lost_tags;
    return counts;
}

formats::MergeOutcome merge_with_open(Workspace& workspace, script::Document const& incoming)
{
    return formats::merge_new_draft(*workspace.document(), incoming, *workspace.production(), workspace.ids());
}

// What bringing the document in would do, for the new-draft dialog; nothing changes.
Reply merge_new_draft_op(Workspace& workspace, Args const& args)
{
    auto incoming = project::read_document(OrderedJson(args.object("document")));
    if (!incoming)
        return Reply::error(incoming.error());
    auto outcome = merge_with_open(workspace, *incoming.value());
    // Three outcomes are told apart: an error text, no merge at all, which replies null, and a
    // merge to describe. The error must be tested first, or a failure could pass for the null
    // reply.
    if (!outcome.error.empty())
        return Reply::error(outcome.error);
    if (!outcome.merged)
        return Reply::ok(nullptr);
    return Reply::ok({ { "changes", formats::changes_json(outcome.merged->changes) },
        { "counts", counts_json(outcome.merged->changes) },
        { "productionWork", formats::has_production_work(*workspace.production()) } });
}

// "Bring it in and keep the breakdown": the merged document and production record replace the open
// ones as one step, which one Undo takes back.
Reply bring_in_new_draft_op(Workspace& workspace, Args const& args)
{
    auto incoming = project::read_document(OrderedJson(args.object("document")));
    if (!incoming)
        return Reply::error(incoming.error());
    auto outcome = merge_with_open(workspace, *incoming.value());
    if (!outcome.error.empty())
        return Reply::error(outcome.error);
    if (!outcome.merged)
        return Reply::ok(nullptr);
    // A reference into outcome, which must stay alive until the reply is built. Only production is
    // moved out below, so the changes can still be read.
    auto& merged = *outcome.merged;
    // Document, production and the unchanged budget go in with a single call, which makes the
    // merge one step.
    workspace.set_parts({ merged.document, std::make_shared<OrderedJson const>(std::move(merged.production)), workspace.budget() });
    // Built after set_parts, because the document, production and both versions are read back from
    // the workspace and must describe the merged state.
    return Reply::ok({ { "document", Json(script::document_to_json(*workspace.document())) },
        { "version", workspace.document_version() }, { "production", Json(*workspace.production()) },
        { "productionVersion", workspace.production_version() }, { "changes", formats::changes_json(merged.changes) } });
}

}

// Registers the handlers under the names they are called by; of these, only the last calls
// set_parts.
void add_compare_ops(OpTable& ops)
{
    ops.add("compare.drafts", compare_drafts_op);
    ops.add("compare.mergeNewDraft", merge_new_draft_op);
    ops.add("compare.bringInNewDraft", bring_in_new_draft_op);
}

}
