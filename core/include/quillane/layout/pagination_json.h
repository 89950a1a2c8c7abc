#pragma once

#include <quillane/layout/format_metrics.h>
#include <quillane/layout/pagination.h>
#include <quillane/layout/running_time.h>

#include <nlohmann/json.hpp>

#include <string>

// Pagination as the interface and the PDF writer read it: pages of lines, `blockPage` and
// `sceneEighths` by block id. Optional fields are left out when absent.
namespace quillane::layout {

/// The pagination as JSON text: `pages` (each `index`, `label`, `lines`, and `revision` with
/// `revisionHeader` on revised pages), `blockPage` and `sceneEighths`.
std::string pagination_json_text(Pagination const&);

/// A format's page and element metrics, with `avColumns` for the commercial.
nlohmann::json format_metrics_to_json(FormatMetrics const&);

/// Each shot row's id, start and seconds, with the total and the total as text (":30").
nlohmann::json timing_to_json(Timing const&);

}
