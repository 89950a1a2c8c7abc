/*
 * Edits a shooting schedule held as JSON, in which an ordered list of strips holds scenes and day
 * breaks, and each break points to an entry in "days". A break closes the day of the strips before
 * it. Edits work on a copy and, when strips change, pass it through relabel before returning it
 * with a message and a changed flag. An index that does not fit the operation returns the schedule
 * unchanged.
 */
#include <quillane/production/record_ids.h>
#include <quillane/production/schedule.h>
#include <quillane/text/calendar_date.h>

namespace quillane::production {

namespace {

std::optional<std::size_t> index_on(OrderedJson const& strips, std::int64_t index)
{
    // The negative case is tested before the cast, which would turn it into a huge unsigned value.
    if (index < 0 || static_cast<std::uint64_t>(index) >= strips.size())
        return std::nullopt;
    return static_cast<std::size_t>(index);
}

// The pointer refers into the given schedule, so it is valid only while that object is left
// unmodified. A day that is not listed gives null.
std::string const* label_of(OrderedJson const& schedule, OrderedJson const& day_id)
{
    for (auto const& day : schedule["days"])
        if (day["id"] == day_id)
            return &day["label"].get_ref<std::string const&>();
    return nullptr;
}

BoardChange unchanged(OrderedJson const& schedule)
{
    return { schedule, {}, false };
}

}

BoardChange move_strip(OrderedJson const& schedule, SceneList const& scenes, std::int64_t from, std::int64_t to)
{
    auto const& strips = schedule["strips"];
    auto start = index_on(strips, from);
    if (!start || to < 0 || static_cast<std::uint64_t>(to) >= strips.size())
        return unchanged(schedule);
    std::size_t target = static_cast<std::size_t>(to);
    OrderedJson moved_strips = strips;
    OrderedJson strip = std::move(moved_strips[*start]);
    // Removing first makes "to" the final index: moving 0 to 2 in A, B, C, D gives B, C, A, D. The
    // last index is still valid, as it then means inserting at the end.
    moved_strips.erase(moved_strips.begin() + static_cast<std::ptrdiff_t>(*start));
    // The strip is copied in, not moved, because its kind and scene id are read again for the
    // message.
    moved_strips.insert(moved_strips.begin() + static_cast<std::ptrdiff_t>(target), strip);
    OrderedJson out = schedule;
    out["strips"] = std::move(moved_strips);
    // Relabelling comes before the label look-up, so the message names the day as it is called
    // after the move.
    out = relabel(out);

    std::string what = "the strip";
    if (strip["kind"] == "scene")
        for (std::size_t i = 0; i < scenes.size(); ++i)
            if (scenes[i].id == strip["sceneId"])
                what = "scene " + scene_label_number(scenes, i);
    std::string where;
    auto const& placed = out["strips"];
    // The first break at or after the strip closes its day. If none follows, the message names no
    // day.
    for (std::size_t i = target; i < placed.size(); ++i)
        if (placed[i]["kind"] == "day_break") {
            if (auto const* label = label_of(out, placed[i]["dayId"]))
                where = " to " + *label;
            break;
        }
    return { std::move(out), "Moved " + what + where + ".", from != to };
}

BoardChange end_day(OrderedJson const& schedule, std::int64_t index, Environment& environment)
{
    auto const& strips = schedule["strips"];
    auto after = index_on(strips, index);
    if (!after || strips[*after]["kind"] != "scene")
        return unchanged(schedule);
    std::string id = short_id(environment, "day");
    OrderedJson out = schedule;
    // The label starts empty and the copy goes through relabel before it is returned.
    out["days"].push_back({ { "id", id }, { "label", "" } });
    auto& board = out["strips"];
    // The break goes right after the chosen scene, making it the last of its day.
    board.insert(board.begin() + static_cast<std::ptrdiff_t>(*after + 1), OrderedJson { { "kind", "day_break" }, { "dayId", id } });
    return { relabel(out), "Added a day break.", true };
}

BoardChange merge_day(OrderedJson const& schedule, std::int64_t index)
{
    auto const& strips = schedule["strips"];
    auto at = index_on(strips, index);
    if (!at || strips[*at]["kind"] != "day_break")
        return unchanged(schedule);
    // The id and label are read from the original schedule, since the day may be gone from the
    // relabelled copy.
    OrderedJson day_id = strips[*at]["dayId"];
    std::string label;
    if (auto const* found = label_of(schedule, day_id))
        label = *found;
    OrderedJson out = schedule;
    out["strips"].erase(out["strips"].begin() + static_cast<std::ptrdiff_t>(*at));
    // A second break of the same day keeps the day; relabelling drops it otherwise.
    return { relabel(out), "Merged " + label + " with the next day.", true };
}

OrderedJson set_day_date(OrderedJson const& schedule, std::string_view day_id, std::optional<std::string_view> date)
{
    // No date means the stored one is to be cleared, while a date that does not parse leaves the
    // schedule as it is.
    if (date && !text::parse_calendar_date(*date))
        return schedule;
    auto const& days = schedule["days"];
    for (std::size_t i = 0; i < days.size(); ++i) {
        if (days[i]["id"] != day_id)
            continue;
        // Setting the date already stored, or clearing one that is absent, counts as no change.
        bool same = date ? days[i].contains("date") && days[i]["date"] == *date : !days[i].contains("date");
        if (same)
            return schedule;
        OrderedJson out = schedule;
        if (date)
            out["days"][i]["date"] = std::string(*date);
        else
            out["days"][i].erase("date");
        return out;
    }
    return schedule;
}

}
