/*
 * Turns a schedule's flat list of strips into days and back into a stored record. A day has no
 * scene list of its own: its scenes are the strips that come before its day break. scheduled_days
 * reads that order, and shoot_days applies it to the first schedule after a sync. relabel
 * renumbers the days to follow their breaks, and store_schedule puts a schedule first, where
 * shoot_days will find it.
 */
#include <quillane/production/schedule.h>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace quillane::production {

// With strips s1, s2, break A, s3, day A gets s1 and s2, and s3 ends up in unscheduled.
ScheduledDays scheduled_days(OrderedJson const& schedule, SceneList const& scenes)
{
    std::unordered_map<std::string_view, int> eighths;
    for (auto const& scene : scenes)
        eighths.emplace(scene.id, scene.eighths);
    std::unordered_map<std::string_view, OrderedJson const*> days;
    for (auto const& day : schedule["days"])
        days.emplace(day["id"].get_ref<std::string const&>(), &day);

    ScheduledDays out;
    std::vector<std::string> collected;
    for (auto const& strip : schedule["strips"]) {
        if (strip["kind"] == "scene") {
            collected.push_back(strip["sceneId"].get<std::string>());
            continue;
        }
        // Strips of other kinds neither end a day nor join one.
        if (strip["kind"] != "day_break")
            continue;
        auto found = days.find(strip["dayId"].get_ref<std::string const&>());
        if (found != days.end()) {
            OrderedJson const& day = *found->second;
            ScheduledDay one { day["id"], day["label"], std::nullopt, std::move(collected), 0 };
            if (day.contains("date"))
                one.date = day["date"].get<std::string>();
            // A scene the script doesn't know stays on the day but adds no length.
            for (auto const& id : one.scene_ids)
                if (auto known = eighths.find(id); known != eighths.end())
                    one.eighths += known->second;
            out.days.push_back(std::move(one));
        }
        // A moved-from vector has no promised contents, so it is emptied before the next day.
        collected = {};
    }
    out.unscheduled = std::move(collected);
    return out;
}

ShootDays shoot_days(OrderedJson const& production, SceneList const& scenes)
{
    ShootDays out;
    auto const& schedules = production["schedules"];
    if (!schedules.is_array() || schedules.empty())
        return out;
    out.schedule = sync_schedule(schedules[0], scenes);
    out.scheduled = scheduled_days(*out.schedule, scenes);
    for (auto const& day : out.scheduled.days)
        if (day.date)
            out.dates.push_back(*day.date);
    // unique removes only neighbouring duplicates, so the dates must be sorted first.
    std::sort(out.dates.begin(), out.dates.end());
    out.dates.erase(std::unique(out.dates.begin(), out.dates.end()), out.dates.end());
    return out;
}

// A day without a break is dropped, and a second break for the same day is ignored. The id and
// date stay; only the label is made anew, so breaks for C then A give C "Day 1" and A "Day 2".
OrderedJson relabel(OrderedJson const& schedule)
{
    std::unordered_map<std::string_view, OrderedJson const*> by_id;
    for (auto const& day : schedule["days"])
        by_id.emplace(day["id"].get_ref<std::string const&>(), &day);
    OrderedJson days = OrderedJson::array();
    std::unordered_set<std::string_view> kept;
    for (auto const& strip : schedule["strips"]) {
        if (strip["kind"] != "day_break")
            continue;
        auto found = by_id.find(strip["dayId"].get_ref<std::string const&>());
        if (found == by_id.end() || !kept.insert(found->first).second)
            continue;
        OrderedJson day = *found->second;
        day["label"] = "Day " + std::to_string(days.size() + 1);
        days.push_back(std::move(day));
    }
    OrderedJson out = schedule;
    out["days"] = std::move(days);
    return out;
}

// Replaces the stored schedule with the same id, if there is one, and moves it to the front. The
// others keep their order.
OrderedJson store_schedule(OrderedJson const& production, OrderedJson schedule)
{
    OrderedJson out = production;
    OrderedJson schedules = OrderedJson::array({ std::move(schedule) });
    auto const& id = schedules[0]["id"];
    for (auto const& other : production["schedules"])
        if (other["id"] != id)
            schedules.push_back(other);
    out["schedules"] = std::move(schedules);
    return out;
}

}
