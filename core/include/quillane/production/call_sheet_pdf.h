#pragma once

#include <quillane/environment.h>
#include <quillane/production/production.h>
#include <quillane/production/scene_list.h>
#include <quillane/production/schedule.h>

#include <string>
#include <string_view>

namespace quillane::production {

/// The call sheet of a day as a PDF in the report page style: general call, weather and sun, locations,
/// the nearest hospital, the scenes, the people called and the notes.
Bytes call_sheet_pdf(OrderedJson const& sheet, ScheduledDay const& day, std::size_t total_days, SceneList const&,
    OrderedJson const& production, std::string_view title, Environment&);

/// "{title} - {label}.pdf" by the report naming rule.
std::string call_sheet_file_name(std::string_view title, std::string_view label);

/// The actors' sides of a shoot day: its scenes, and the header "SIDES - {LABEL} - {date} - SC. {numbers}"
/// with the scene numbers in script order.
struct DaySides {
    std::vector<std::string> scene_ids;
    std::string header;
    /// "{title} - Sides - {label}.pdf".
    std::string file_name;
};

DaySides day_sides(ScheduledDay const&, SceneList const&, std::string_view title);

}
