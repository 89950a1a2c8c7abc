#pragma once

#include <quillane/layout/format_metrics.h>
#include <quillane/layout/pagination.h>
#include <quillane/layout/running_time.h>

#include <nlohmann/json.hpp>

// Pagination as the interface and the PDF writer read it: pages of lines, `blockPage` and
// `sceneEighths` by block id. Optional fields are left out when absent.
namespace quillane::layout {

nlohmann::json line_to_json(Line const&);
nlohmann::json page_to_json(Page const&);
nlohmann::json pagination_to_json(Pagination const&);

/// A format's page and element metrics, with `avColumns` for the commercial.
nlohmann::json format_metrics_to_json(FormatMetrics const&);

/// Each shot row's id, start and seconds, with the total and the total as text (":30").
nlohmann::json timing_to_json(Timing const&);

}
