/*
 * Turns a schedule's strips into a grid with one row per cast member and one column per labelled
 * day. The cast of each scene is gathered first, from its speaking names and its cast tags. The
 * strips are then walked in order to find the days on which each name works, and those days decide
 * the codes. A long enough gap between two worked days can drop a performer and pick them up
 * again.
 */
#include <quillane/production/schedule.h>
#include <quillane/text/letter_case.h>
#include <quillane/text/whitespace.h>

#include <algorithm>
#include <unordered_map>

namespace quillane::production {

CastByScene cast_by_scene(OrderedJson const& production, SceneList const& scenes)
{
    CastByScene out;
    for (auto const& scene : scenes)
        out[scene.id] = scene.speaking;
    for (auto const& tag : production["tags"]) {
        if (tag["category"] != "cast")
            continue;
        auto found = out.find(tag["sceneId"].get<std::string>());
        if (found == out.end())
            continue;
        std::string name = text::to_upper(tag["name"].get_ref<std::string const&>());
        if (std::find(found->second.begin(), found->second.end(), name) == found->second.end())
            found->second.push_back(std::move(name));
    }
    return out;
}

DayOutOfDays day_out_of_days(OrderedJson const& schedule, SceneList const& scenes, OrderedJson const& production)
{
    DayOutOfDays out;
    for (auto const& day : scheduled_days(schedule, scenes).days)
        out.day_labels.push_back(day.label);
    std::size_t day_count = schedule["days"].size();
    CastByScene cast = cast_by_scene(production, scenes);

    std::unordered_map<std::string, std::size_t> row_of;
    std::vector<std::vector<std::size_t>> worked;
    // Counts the day breaks passed so far, so strips after the last of the schedule's days are
    // skipped: with 3 days, a strip after the third break has day 3.
    std::size_t day = 0;
    for (auto const& strip : schedule["strips"]) {
        if (strip["kind"] == "day_break")
            ++day;
        if (strip["kind"] != "scene" || day >= day_count)
            continue;
        auto found = cast.find(strip["sceneId"].get<std::string>());
        if (found == cast.end())
            continue;
        for (auto const& name : found->second) {
            auto [at, added] = row_of.emplace(name, out.rows.size());
            if (added) {
                out.rows.push_back({ name, {} });
                worked.emplace_back();
            }
            // The day number only grows as the strips are walked, so comparing with the last one
            // is enough to keep the list ascending and free of repeats.
            auto& days = worked[at->second];
            if (days.empty() || days.back() != day)
                days.push_back(day);
        }
    }

    std::unordered_map<std::string, std::int64_t> drop_after;
    for (auto const& element : production["elements"])
        if (element["category"] == "cast" && element.contains("dropAfter") && element["dropAfter"].get<std::int64_t>() > 0)
            drop_after.emplace(text::to_upper(text::trim(element["name"].get_ref<std::string const&>())),
                element["dropAfter"].get<std::int64_t>());

    std::size_t columns = out.day_labels.size();
    for (std::size_t r = 0; r < out.rows.size(); ++r) {
        auto& codes = out.rows[r].codes;
        codes.assign(columns, "");
        auto const& days = worked[r];
        std::size_t first = days.front();
        std::size_t last = days.back();
        for (std::size_t d = first; d <= last && d < columns; ++d)
            codes[d] = "H";
        // Days 0, 1 and 4 give SW, W, H, H, WF; a single day gives SWF.
        for (std::size_t d : days)
            if (d < columns)
                codes[d] = first == last ? "SWF" : d == first ? "SW" : d == last ? "WF" : "W";
        auto limit = drop_after.find(out.rows[r].name);
        if (limit == drop_after.end())
            continue;
        for (std::size_t i = 1; i < days.size(); ++i) {
            std::size_t a = days[i - 1];
            std::size_t b = days[i];
            if (static_cast<std::int64_t>(b - a - 1) < limit->second || b >= columns)
                continue;
            for (std::size_t d = a + 1; d < b; ++d)
                codes[d] = "";
            // With a limit of 2, days 0, 1 and 4 become SW, WD, blank, blank, PWF. A day between
            // two such gaps is already PW here and becomes PWD, so the gaps must be taken in
            // order.
            codes[a] = codes[a] == "SW" ? "SWD" : codes[a] == "PW" ? "PWD" : "WD";
            codes[b] = codes[b] == "WF" ? "PWF" : "PW";
        }
    }
    return out;
}

}
