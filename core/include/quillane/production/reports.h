#pragma once

#include <quillane/budget/money.h>
#include <quillane/environment.h>
#include <quillane/production/production.h>
#include <quillane/production/scene_list.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The reports drawn from the breakdown and the board (breakdown sheets, element detail and the five
// breakdown CSVs) and the paperwork kept beside them: releases and permits, and the gear list. All are
// computed on demand from the records; nothing about them is stored.
namespace quillane::production {

/// One page per scene (only `scene_ids` when given), numbered "Sheet {n} of {total}" over the whole list.
Bytes breakdown_sheets_pdf(SceneList const&, OrderedJson const& production, std::string_view title,
    std::optional<std::vector<std::string>> const& scene_ids, Environment&);

/// "{title} breakdown sheets.pdf", or "{title} breakdown sc {number}.pdf" for one scene.
std::string breakdown_sheets_file_name(std::string_view title, std::optional<std::string_view> scene_number = {});

/// Each catalogue entry (of one category when given) with its picture, record and scenes.
Bytes element_detail_pdf(SceneList const&, OrderedJson const& production, std::string_view title,
    std::optional<std::string_view> category, Environment&);

std::string element_detail_file_name(OrderedJson const& production, std::string_view title,
    std::optional<std::string_view> category);

std::string element_report_csv(OrderedJson const& production, SceneList const&, std::optional<std::string_view> category);
std::string breakdown_summary_csv(OrderedJson const& production, SceneList const&, std::optional<std::string_view> category);
std::string safety_report_csv(OrderedJson const& production, SceneList const&);
/// In shooting order when a schedule is given (as stored), else in script order.
std::string one_liner_csv(OrderedJson const& production, SceneList const&, OrderedJson const* schedule);
std::string daily_totals_csv(OrderedJson const& production, SceneList const&, OrderedJson const& schedule);

/// A breakdown CSV's download name: "{title} {which}.csv" cleaned, at most 120 characters.
std::string breakdown_csv_file_name(std::string_view title, std::string_view which);

/// The label of a category as the reports print it, lower case for file names.
std::string category_label(OrderedJson const& production, std::string_view category);

/// The paperwork items the cast and locations still need (talent and minor releases, location
/// releases and permits), each "needed" with a new id.
OrderedJson propose_paperwork(OrderedJson const& production, OrderedJson const& paperwork, Environment&);

struct PaperworkDue {
    OrderedJson const* item = nullptr;
    /// The title, or the kind's label when the title is empty.
    std::string title;
    /// "due today", "was due {due}", "expires {expires}, before the last shoot day" or "expired".
    std::string reason;
};

/// The items that need attention on `today` (YYYY-MM-DD) given the last shoot day, in list order.
std::vector<PaperworkDue> paperwork_due(OrderedJson const& paperwork, std::string_view today,
    std::optional<std::string_view> last_shoot_day);

/// Gear items the shot list and breakdown call for that the production has not got yet.
OrderedJson suggest_gear(OrderedJson const& production, SceneList const&, Environment&);

/// Day rate × days (1 when absent) × quantity, exact.
budget::Money gear_cost(OrderedJson const& item);

/// The gear list in the budget's CSV form.
std::string gear_csv(OrderedJson const& gear);

/// "{title} - Gear.csv", cleaned and cut to 100 characters.
std::string gear_file_name(std::string_view title);

}
