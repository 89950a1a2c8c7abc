#include <quillane/layout/format_metrics.h>
#include <quillane/layout/messages.h>
#include <quillane/layout/page_numbers.h>
#include <quillane/layout/page_starts.h>
#include <quillane/layout/pagination_cache.h>
#include <quillane/layout/pagination_json.h>
#include <quillane/layout/running_time.h>
#include <quillane/op_table.h>
#include <quillane/workspace/workspace.h>

#include <memory>

namespace quillane {

namespace {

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

// FIXME: the cache belongs in the Workspace beside the document, so that the checker and the scene
// list share it in C++ too; until then each door's operations share this one.
void add_layout_ops(OpTable& ops)
{
    auto cache = std::make_shared<layout::PaginationCache>();

    ops.add("pages.paginate", [cache](Workspace& workspace, Args const&) {
        return Reply::ok(*cache->pagination_json(workspace.document()));
    });
    ops.add("pages.count", [cache](Workspace& workspace, Args const&) {
        return Reply::ok(cache->pagination(workspace.document())->pages.size());
    });
    ops.add("pages.labels", [cache](Workspace& workspace, Args const&) {
        Json labels = Json::array();
        for (auto const& page : cache->pagination(workspace.document())->pages)
            labels.push_back(page.label);
        return Reply::ok(std::move(labels));
    });
    // The editor's page-start markers: cheaper than the whole pagination on every pause in typing.
    ops.add("pages.starts", [cache](Workspace& workspace, Args const&) {
        Json starts = Json::array();
        for (auto const& start : layout::page_starts(*cache->pagination(workspace.document())))
            starts.push_back(Json { { "blockId", start.block_id }, { "label", start.label } });
        return Reply::ok(std::move(starts));
    });
    ops.add("pages.sceneEighths", [cache](Workspace& workspace, Args const&) {
        return Reply::ok(scene_eighths_json(*cache->pagination(workspace.document())));
    });
    ops.add("pages.timing", [](Workspace& workspace, Args const&) {
        return Reply::ok(layout::timing_to_json(layout::timing(*workspace.document())));
    });
    ops.add("pages.formatMetrics", [](Workspace& workspace, Args const& args) {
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
