#pragma once

#include <quillane/environment.h>
#include <quillane/production/production.h>
#include <quillane/production/scene_list.h>
#include <quillane/script/document.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The shooting schedule: a board of strips (scenes, day breaks, banners) and the shoot days its breaks
// close. Every operation takes a schedule and answers a new one; one that can't apply (an index off the
// board, an unknown day, a date that is no calendar date) answers its input unchanged.
namespace quillane::production {

inline constexpr int default_day_limit = 40;
/// More eighths than this make a long day.
inline constexpr int long_day_eighths = 40;

/// Drafts a board from the script: by location, interiors before exteriors, day before night, and a
/// new day whenever the next scene would take the day past `limit` eighths.
OrderedJson first_pass(SceneList const&, std::string_view name, int limit, Environment&);

/// Takes off scenes that left the script or are omitted and appends new ones, unscheduled, in script
/// order. Answers the input itself when nothing changed.
OrderedJson sync_schedule(OrderedJson const& schedule, SceneList const&);

struct ScheduledDay {
    std::string id;
    std::string label;
    std::optional<std::string> date;
    std::vector<std::string> scene_ids;
    int eighths = 0;
};

struct ScheduledDays {
    std::vector<ScheduledDay> days;
    std::vector<std::string> unscheduled;
};

ScheduledDays scheduled_days(OrderedJson const& schedule, SceneList const&);

/// What every later view reads of "the" schedule: the first of the record after sync, its days, and
/// the dates of those days sorted, each once (the shoot dates; the last is the last shoot day).
struct ShootDays {
    std::optional<OrderedJson> schedule;
    ScheduledDays scheduled;
    std::vector<std::string> dates;

    std::optional<std::string> last_date() const
    {
        return dates.empty() ? std::nullopt : std::optional<std::string>(dates.back());
    }
};

ShootDays shoot_days(OrderedJson const& production, SceneList const&);

/// Keeps only the days that have a break, in break order, labelled "Day 1", "Day 2" …
OrderedJson relabel(OrderedJson const& schedule);

/// A changed board and the toast that tells of it.
struct BoardChange {
    OrderedJson schedule;
    std::string message;
    bool changed = false;
};

BoardChange move_strip(OrderedJson const& schedule, SceneList const&, std::int64_t from, std::int64_t to);
/// A new day break after the scene strip at `index`.
BoardChange end_day(OrderedJson const& schedule, std::int64_t index, Environment&);
/// Takes out the day break at `index` and its day; its scenes join the next day.
BoardChange merge_day(OrderedJson const& schedule, std::int64_t index);
/// Stores a calendar date on the day, or takes the date off when given nothing.
OrderedJson set_day_date(OrderedJson const& schedule, std::string_view day_id, std::optional<std::string_view> date);

/// The record with the schedule first in `schedules`, in place of the one with its id.
OrderedJson store_schedule(OrderedJson const& production, OrderedJson schedule);

/// "Start over": the first pass becomes the only schedule and every call sheet goes.
OrderedJson start_over(OrderedJson const& production, SceneList const&, std::string_view name, int limit, Environment&);

/// The cast of each scene, by scene id: who speaks, then the upper-cased names of its cast tags, each once.
using CastByScene = std::unordered_map<std::string, std::vector<std::string>>;
CastByScene cast_by_scene(OrderedJson const& production, SceneList const&);

struct DayOutOfDaysRow {
    std::string name;
    /// One per shoot day: "SW", "W", "H", "WF", "SWF", "WD", "SWD", "PW", "PWD", "PWF" or empty.
    std::vector<std::string> codes;
};

struct DayOutOfDays {
    std::vector<std::string> day_labels;
    std::vector<DayOutOfDaysRow> rows;
};

DayOutOfDays day_out_of_days(OrderedJson const& schedule, SceneList const&, OrderedJson const& production);

inline constexpr std::string_view day_out_of_days_legend
    = "SW start \xC2\xB7 W work \xC2\xB7 H hold \xC2\xB7 WF finish \xC2\xB7 WD work then drop \xC2\xB7 PW picked up. "
      "Set a cast member's drop rule in Breakdown \xE2\x80\xBA Elements.";

struct Conflict {
    /// "same_date", "unavailable", "minor_hours", "minor_night" or "double_booked".
    std::string kind;
    std::string text;
    std::string day_id;
    std::optional<std::string> contact_id;
};

/// Warnings over every schedule of the record, each after sync.
std::vector<Conflict> conflicts(OrderedJson const& production, SceneList const&);

/// The alerts of what moved since `notified` was stored; none when tracking is off.
OrderedJson schedule_changes(OrderedJson const& production, SceneList const&, Environment&);

/// "Track schedule changes from here": the board as it stands becomes `notified`.
OrderedJson track_changes(OrderedJson const& production, SceneList const&);

/// "Done, they know": the board becomes `notified` and the alerts join the record's, marked sent (the
/// last 200 kept). Alerts that don't fit the record are left out.
OrderedJson mark_told(OrderedJson const& production, SceneList const&, OrderedJson const& alerts);

std::string change_message(OrderedJson const& alerts, std::string_view title);

/// 64-bit FNV-1a over the UTF-16 code units of the text, as 16 lower-case hexadecimal digits.
std::string fingerprint(std::string_view text);

/// JSON text that hashes the same however the value arrived: members in their stored order, integral
/// numbers without a fraction, other numbers in their shortest round-trip form.
std::string canonical_json(OrderedJson const&);

std::string schedule_content(OrderedJson const& schedule);
std::string budget_content(OrderedJson const& budget);
std::string script_content(script::Document const&);

struct LatestApproval {
    std::optional<OrderedJson> approval;
    bool changed = false;
};

LatestApproval latest_approval(OrderedJson const& approvals, std::string_view subject, std::string_view ref_id,
    std::string_view current_fingerprint);

/// A new approval of the content as it stands, by `user` ("Producer" when blank).
OrderedJson sign_off(std::string_view subject, std::string_view ref_id, std::string_view label,
    std::string_view content, std::string_view user, Environment&);

}
