#pragma once

#include <quillane/environment.h>
#include <quillane/production/production.h>
#include <quillane/production/scene_list.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The shot list, the take log and the daily report: planned shots per scene, every take logged against
// a slate on a shoot day, and what each day completed, with the times and totals of the daily
// production report.
namespace quillane::production {

/// The longest shot number or slate the record keeps.
inline constexpr std::size_t max_slate = 16;

/// The n-th letter sequence (from 0) of A to Z without I and O: A … Z, then AA … ZZ, then AAA, AAB …
std::string shot_letters(std::size_t n);

/// The scene number followed by the first letters no shot of the scene has (12A, 12B … 12H, 12J …);
/// nothing for an unknown scene or a number longer than 16 characters.
std::optional<std::string> next_shot_number(OrderedJson const& production, SceneList const&, std::string_view scene_id);

/// The scene number, followed by the letters of the shot's place among the scene's shots when a shot
/// of the scene is given.
std::string default_slate(SceneList const&, std::size_t scene_index, std::optional<std::string_view> shot_id,
    OrderedJson const& production);

/// The slate as the log keeps it: trimmed, in capitals.
std::string slate_key(std::string_view slate);

/// One more than the highest take of the slate (trimmed, capitals) on any day; 1 for a new slate.
std::int64_t next_take(OrderedJson const& production, std::string_view slate);

struct TakeFields {
    std::string scene_id {};
    std::string day_id {};
    std::optional<std::string> shot_id {};
    std::string slate {};
    std::string camera {};
    /// "good" (stored as no status), "ng", "false_start", "incomplete" or "wild".
    std::string status = "good";
    std::string note {};
    bool circled = false;
};

/// A changed record, or the sentence that says why nothing changed.
struct OnSetChange {
    OrderedJson production;
    std::optional<std::string> refusal;
    std::string id;
};

/// "Add a shot": the scene's next number, size WS, nothing described yet, with an id "shot_…".
OnSetChange add_shot(OrderedJson const& production, SceneList const&, std::string_view scene_id, Environment&);

/// Logs a take at the local time `minutes_of_day`, numbered after the slate's last take.
OnSetChange log_take(OrderedJson const& production, TakeFields const&, int minutes_of_day, Environment&);

/// Changes fields of a take (`circled`, `status`, `note`, `camera`, `lens`, `sound`, `seconds`, `shotId`);
/// a null or empty value removes the field. Fields the take's rule refuses change nothing.
OnSetChange update_take(OrderedJson const& production, std::string_view take_id, OrderedJson const& fields);

/// Removes a take; answers the take removed too, for Undo.
struct RemovedTake {
    OrderedJson production;
    std::optional<OrderedJson> take;
};
RemovedTake remove_take(OrderedJson const& production, std::string_view take_id);

/// Appends a removed take again (Undo), unless its id is back already.
OrderedJson restore_take(OrderedJson const& production, OrderedJson const& take);

/// The stored daily report of a day, or the empty one (`id` "dr_{dayId}").
OrderedJson daily_report(OrderedJson const& production, std::string_view day_id);

/// "done", "partial" or "none" for the scene on that report.
OrderedJson set_progress(OrderedJson const& report, std::string_view scene_id, std::string_view progress);

/// The record with this report in place of that day's; a report its rule refuses changes nothing.
OnSetChange store_daily_report(OrderedJson const& production, OrderedJson const& report);

/// Crew call to camera wrap less lunch, in hours; nothing when either end is missing.
std::optional<double> report_hours(OrderedJson const& report);

struct DayProgress {
    std::string day_id;
    std::string label;
    std::optional<std::string> date;
    std::vector<std::string> scheduled;
    int scheduled_eighths = 0;
    std::vector<std::string> completed;
    std::vector<std::string> partial;
    std::vector<std::string> added;
    std::vector<std::string> missed;
    int eighths_shot = 0;
    int setups = 0;
    int takes = 0;
    int circled = 0;
    std::int64_t circled_seconds = 0;
    std::optional<double> hours;
    int days = 0;
    int total_days = 0;
    int scenes_done = 0;
    int total_scenes = 0;
    int eighths_done = 0;
    int total_eighths = 0;
    int eighths_scheduled = 0;
    int ahead_eighths = 0;
};

/// The progress of one scheduled day of the first board; nothing for a day not on it.
std::optional<DayProgress> day_progress(OrderedJson const& production, SceneList const&, std::string_view day_id);

/// The progress with the members named as the interface reads them (`scheduledEighths`, `aheadEighths` …), and
/// under `pages` the figures as the reports write them ("1 3/8"); `ahead` is the distance either way.
OrderedJson day_progress_json(DayProgress const&);

/// Every take in the order logged, in the breakdown CSV form.
std::string take_log_csv(OrderedJson const& production, SceneList const&);

/// "{title} - Take log.csv", cleaned.
std::string take_log_file_name(std::string_view title);

/// The daily production report of a scheduled day; nothing for a day not on the board.
std::optional<Bytes> production_report_pdf(OrderedJson const& production, SceneList const&, std::string_view day_id,
    std::string_view title, Environment&);

/// "{title} - Production report - {label}.pdf".
std::string production_report_file_name(std::string_view title, std::string_view day_label);

}
