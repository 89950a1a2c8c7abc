/*
 * Registers the operations named "pages.": each handler asks the workspace for its pagination or
 * its document and turns the result into a reply. Only pages.formatMetrics reads an argument, and
 * only it has an error reply here; the others ignore theirs.
 */
#include <quillane/layout/format_metrics.h>
#include <quillane/layout/messages.h>
#include <quillane/layout/page_numbers.h>
#include <quillane/layout/page_starts.h>
#include <quillane/layout/pagination_json.h>
#include <quillane/layout/running_time.h>
#include <quillane/op_table.h>
#include <quillane/workspace/workspace.h>


namespace quillane {

namespace {

// The heading index points into this same pagination's block list, so the two must not come from
// different runs. The length goes out both as a number and as text: 11 eighths give "1 3/8".
Json scene_eighths_json(layout::Pagination const& pagination)
{
    Json out = Json::array();
    for (auto const& scene : pagination.scene_eighths) {
        out.push_back(Json { { "sceneId", pagination.blocks()[scene.heading_index]->id }, { "eighths", scene.eighths },
            { "text", layout::eighths_text(scene.eighths) } });
    }
    return out;
}

}

void add_layout_ops(OpTable& ops)
{
    ops.add("pages.paginate", [](Workspace& workspace, Args const&) {
        return Reply::ok_text(workspace.pagination_json());
    });
    ops.add("pages.count", [](Workspace& workspace, Args const&) {
        return Reply::ok(workspace.pagination()->pages.size());
    });
    ops.add("pages.labels", [](Workspace& workspace, Args const&) {
        // One entry per page, empty labels included, so that a label's place in the array is its
        // page's index.
        Json labels = Json::array();
        for (auto const& page : workspace.pagination()->pages)
            labels.push_back(page.label);
        return Reply::ok(std::move(labels));
    });
    // The editor's page-start markers: cheaper than the whole pagination on every pause in typing.
    ops.add("pages.starts", [](Workspace& workspace, Args const&) {
        Json starts = Json::array();
        for (auto const& start : layout::page_starts(*workspace.pagination()))
            starts.push_back(Json { { "blockId", start.block_id }, { "label", start.label } });
        return Reply::ok(std::move(starts));
    });
    ops.add("pages.sceneEighths", [](Workspace& workspace, Args const&) {
        return Reply::ok(scene_eighths_json(*workspace.pagination()));
    });
    ops.add("pages.timing", [](Workspace& workspace, Args const&) {
        return Reply::ok(layout::timing_to_json(layout::timing(*workspace.document())));
    });
    ops.add("pages.formatMetrics", [](Workspace& workspace, Args const& args) {
        // The document's own format is only the default: a "format" argument replaces it, and an
        // unknown one gives an error instead of falling back.
        auto format = workspace.document()->format;
        if (auto asked = args.optional_text("format")) {
            auto known = script::format_id_from_text(*asked);
            if (!known)
                return Reply::error(std::string(layout::messages::unknown_format));
            format = *known;
        }
        return Reply::ok(layout::format_metrics_to_json(layout::format_metrics(format)));
    });
}

}
