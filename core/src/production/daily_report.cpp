/*
 * Keeps the daily reports of a shoot and works out from them how a day and the shoot so far
 * compare with the schedule. daily_report fetches or drafts a report, set_progress marks a scene
 * on it, and store_daily_report checks it and puts it into the production, since the first two
 * save nothing. day_progress joins the schedule, the reports, the takes and the scene list into
 * one set of figures, and day_progress_json turns those into JSON. Reports are matched to days by
 * "dayId", and lengths are summed in eighths of a page.
 */
#include "production/breakdown_support.h"
#include "production/record_rules.h"

#include <quillane/layout/page_numbers.h>
#include <quillane/production/messages.h>
#include <quillane/production/on_set.h>
#include <quillane/production/schedule.h>
#include <quillane/text/clock_text.h>

#include <algorithm>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>

namespace quillane::production {

namespace {

using detail::field;

// A missing list, or a value that isn't an array, counts as not listing the scene.
bool listed(OrderedJson const& report, char const* list, std::string_view scene_id)
{
    auto found = report.find(list);
    if (found == report.end() || !found->is_array())
        return false;
    return std::any_of(found->begin(), found->end(), [&](OrderedJson const& id) { return id.is_string() && id.get_ref<std::string const&>() == scene_id; });
}

// Entries that aren't strings are skipped, and a missing list gives an empty result, so callers
// can loop without checks.
std::vector<std::string> ids_of(OrderedJson const& report, char const* list)
{
    std::vector<std::string> out;
    auto found = report.find(list);
    if (found != report.end() && found->is_array())
        for (auto const& id : *found)
            if (id.is_string())
                out.push_back(id.get<std::string>());
    return out;
}

}

// For a day without a report this makes a blank one that is not yet in the production. Its id is
// built from the day id, so asking twice gives the same id.
OrderedJson daily_report(OrderedJson const& production, std::string_view day_id)
{
    for (auto const& report : detail::list(production, "reports"))
        if (field(report, "dayId") == day_id)
            return report;
    return { { "id", "dr_" + std::string(day_id) }, { "dayId", std::string(day_id) }, { "completed", OrderedJson::array() },
        { "partial", OrderedJson::array() } };
}

// Takes the scene out of both lists before adding it to one, so it is never both completed and
// partial. With completed a, b and partial c, marking c "done" gives completed a, b, c and an
// empty partial. A word other than "done" or "partial" just clears the mark.
OrderedJson set_progress(OrderedJson const& report, std::string_view scene_id, std::string_view progress)
{
    OrderedJson out = report;
    for (char const* list : { "completed", "partial" }) {
        OrderedJson kept = OrderedJson::array();
        for (auto const& id : ids_of(report, list))
            if (id != scene_id)
                kept.push_back(id);
        out[list] = std::move(kept);
    }
    if (progress == "done")
        out["completed"].push_back(std::string(scene_id));
    else if (progress == "partial")
        out["partial"].push_back(std::string(scene_id));
    return out == report ? report : out;
}

// Stores the checked form of the report, not the one passed in. On failure the production comes
// back unchanged with a message and an empty id.
OnSetChange store_daily_report(OrderedJson const& production, OrderedJson const& report)
{
    auto checked = rules::read_record(report, rules::daily_report_rule());
    if (!checked)
        return { production, std::string(messages::record_does_not_fit), {} };
    OrderedJson reports = detail::list(production, "reports");
    bool replaced = false;
    for (auto& one : reports)
        if (field(one, "dayId") == field(*checked, "dayId")) {
            // Saving an identical report counts as success, with the existing id and no message.
            if (one == *checked)
                return { production, std::nullopt, field(one, "id") };
            one = *checked;
            replaced = true;
            break;
        }
    if (!replaced) {
        // The limit applies only to a new report, so an existing one can still be replaced when
        // the collection is full.
        if (reports.size() >= 5'000)
            return { production, std::string(messages::collection_full), {} };
        reports.push_back(*checked);
    }
    OrderedJson out = production;
    out["reports"] = std::move(reports);
    order_members(out);
    return { std::move(out), std::nullopt, field(*checked, "id") };
}

// Working hours from crew call to camera wrap, less lunch. Without both of those times there is no
// result. Lunch is subtracted only when its start and end are both known.
std::optional<double> report_hours(OrderedJson const& report)
{
    auto clock = [&](char const* name) { return text::clock_minutes(field(report, name)); };
    // Works modulo a day of 1440 minutes, so a wrap after midnight comes out right: 18:00 to 02:00
    // is (120 - 1080 + 1440) % 1440 = 480 minutes, or 8 hours. Equal times give 0, not 24 hours.
    auto length = [](int start, int end) { return (end - start + 1440) % 1440; };
    auto call = clock("crewCall");
    auto wrap = clock("cameraWrap");
    if (!call || !wrap)
        return std::nullopt;
    int minutes = length(*call, *wrap);
    auto lunch_start = clock("lunchStart");
    auto lunch_end = clock("lunchEnd");
    if (lunch_start && lunch_end)
        minutes -= length(*lunch_start, *lunch_end);
    // From 07:00 to 19:30 is 750 minutes, and a lunch from 13:00 to 13:30 leaves 720, or 12.0
    // hours. The lower bound of 0 covers a lunch entered as longer than the day.
    return std::max(0, minutes) / 60.0;
}

// The figures fall into two groups: those for this day alone, and running ones from the first day
// up to and including this one. A day that isn't in the schedule gives no result.
std::optional<DayProgress> day_progress(OrderedJson const& production, SceneList const& scenes, std::string_view day_id)
{
    auto const days = shoot_days(production, scenes).scheduled.days;
    std::optional<std::size_t> index;
    for (std::size_t i = 0; i < days.size() && !index; ++i)
        if (days[i].id == day_id)
            index = i;
    if (!index)
        return std::nullopt;
    std::unordered_map<std::string_view, SceneEntry const*> by_id;
    for (auto const& scene : scenes)
        by_id.emplace(scene.id, &scene);
    // A scene that has left the scene list counts as zero, so old reports can still name it.
    auto eighths_of = [&](std::string const& id) {
        auto found = by_id.find(id);
        return found == by_id.end() ? 0 : found->second->eighths;
    };

    auto const& day = days[*index];
    OrderedJson const report = daily_report(production, day_id);
    DayProgress out;
    out.day_id = day.id;
    out.label = day.label;
    out.date = day.date;
    out.scheduled = day.scene_ids;
    out.scheduled_eighths = day.eighths;
    out.completed = ids_of(report, "completed");
    out.partial = ids_of(report, "partial");
    std::unordered_set<std::string_view> scheduled(day.scene_ids.begin(), day.scene_ids.end());
    // A completed scene that wasn't planned for the day is listed as added, and its length still
    // counts towards what was shot.
    for (auto const& id : out.completed) {
        if (!scheduled.contains(id))
            out.added.push_back(id);
        out.eighths_shot += eighths_of(id);
    }
    // Missed means neither completed nor partial, so a scene that was begun is not reported as
    // missed.
    for (auto const& id : day.scene_ids)
        if (!listed(report, "completed", id) && !listed(report, "partial", id))
            out.missed.push_back(id);
    // A setup is a distinct slate key, so three takes of which two share a key count as two
    // setups.
    std::unordered_set<std::string> slates;
    for (auto const& take : detail::list(production, "takes")) {
        if (field(take, "dayId") != day_id)
            continue;
        ++out.takes;
        slates.insert(slate_key(field(take, "slate")));
        // The presence of the key is what marks a take as circled; its value isn't looked at.
        // Seconds are added for circled takes only.
        if (take.contains("circled")) {
            ++out.circled;
            if (take.contains("seconds"))
                out.circled_seconds += take["seconds"].get<std::int64_t>();
        }
    }
    out.setups = int(slates.size());
    out.hours = report_hours(report);

    out.days = int(*index + 1);
    out.total_days = int(days.size());
    // emplace keeps the first report for a day, which matches the one daily_report would return.
    std::unordered_map<std::string_view, OrderedJson const*> report_of;
    for (auto const& one : detail::list(production, "reports"))
        report_of.emplace(field(one, "dayId"), &one);
    // A set, so a scene reported as completed on two days counts once in the running totals.
    std::unordered_set<std::string> done;
    for (std::size_t i = 0; i <= *index; ++i) {
        // Added before the report is looked up, because a day without a report still counts as
        // scheduled work.
        out.eighths_scheduled += days[i].eighths;
        auto found = report_of.find(days[i].id);
        if (found == report_of.end())
            continue;
        for (auto const& id : ids_of(*found->second, "completed"))
            if (by_id.contains(id))
                done.insert(id);
    }
    out.scenes_done = int(done.size());
    for (auto const& id : done)
        out.eighths_done += eighths_of(id);
    // Omitted scenes stay out of the totals, since they are no longer to be shot.
    for (auto const& scene : scenes)
        if (!scene.omitted) {
            ++out.total_scenes;
            out.total_eighths += scene.eighths;
        }
    // Negative when behind: 20 eighths done against 24 scheduled gives -4.
    out.ahead_eighths = out.eighths_done - out.eighths_scheduled;
    return out;
}

// A missing date or missing hours are written as null, so the keys are present in either case. The
// text under "pages" for "ahead" is made from the absolute value, so whether the shoot is ahead or
// behind must be read from the sign of "aheadEighths".
OrderedJson day_progress_json(DayProgress const& progress)
{
    return { { "dayId", progress.day_id }, { "label", progress.label },
        { "date", progress.date ? OrderedJson(*progress.date) : OrderedJson(nullptr) }, { "scheduled", progress.scheduled },
        { "scheduledEighths", progress.scheduled_eighths }, { "completed", progress.completed }, { "partial", progress.partial },
        { "added", progress.added }, { "missed", progress.missed }, { "eighthsShot", progress.eighths_shot },
        { "setups", progress.setups }, { "takes", progress.takes }, { "circled", progress.circled },
        { "circledSeconds", progress.circled_seconds },
        { "hours", progress.hours ? OrderedJson(*progress.hours) : OrderedJson(nullptr) }, { "days", progress.days },
        { "totalDays", progress.total_days }, { "scenesDone", progress.scenes_done }, { "totalScenes", progress.total_scenes },
        { "eighthsDone", progress.eighths_done }, { "totalEighths", progress.total_eighths },
        { "eighthsScheduled", progress.eighths_scheduled }, { "aheadEighths", progress.ahead_eighths },
        { "pages",
            { { "shot", layout::eighths_text(progress.eighths_shot) }, { "scheduled", layout::eighths_text(progress.scheduled_eighths) },
                { "done", layout::eighths_text(progress.eighths_done) }, { "total", layout::eighths_text(progress.total_eighths) },
                { "ahead", layout::eighths_text(std::abs(progress.ahead_eighths)) } } } };
}

}
