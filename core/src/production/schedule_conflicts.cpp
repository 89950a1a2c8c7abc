/*
 * Finds clashes in the production's schedules and words each as a conflict tied to a day. It first
 * indexes contacts, locations, reports and breakdowns, and settles where each scene is shot. Then
 * it walks the days of each schedule, synced with the script, and checks shared dates, unavailable
 * people, minors' hours and night scenes. One table of bookings runs through all schedules, which
 * is how a person or place claimed by two of them on one date is caught. Nothing in the record is
 * changed.
 */
#include <quillane/production/schedule.h>
#include <quillane/text/calendar_date.h>
#include <quillane/text/clock_text.h>
#include <quillane/text/letter_case.h>
#include <quillane/text/whitespace.h>

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>

namespace quillane::production {

namespace {

// The reference leads into the record, or to a shared empty string when the field is missing or
// not text, so the record must outlive it.
std::string const& text_of(OrderedJson const& record, char const* name)
{
    static std::string const none;
    auto found = record.find(name);
    return found != record.end() && found->is_string() ? found->get_ref<std::string const&>() : none;
}

std::string day_text(ScheduledDay const& day)
{
    return day.date ? day.label + " (" + text::short_date(*day.date) + ")" : day.label;
}


// Binary search by plain string order, which must be the order the dates were sorted in.
bool unavailable_on(OrderedJson const& contact, std::string const& date)
{
    auto found = contact.find("unavailable");
    if (found == contact.end())
        return false;
    // The reader keeps the dates sorted, each once.
    auto at = std::lower_bound(found->begin(), found->end(), date,
        [](OrderedJson const& stored, std::string const& wanted) { return stored.get_ref<std::string const&>() < wanted; });
    return at != found->end() && at->get_ref<std::string const&>() == date;
}

// Whatever isn't exactly "INT" counts as outside, so "INT/EXT" does too. A scene without a time is
// not a night scene.
bool night_outside(SceneEntry const& scene)
{
    return scene.setting != "INT" && scene.time && text::to_upper(*scene.time).find("NIGHT") != std::string::npos;
}

// The first claim on a person or place for a date: the schedule's index and the label of its day.
struct Booking {
    std::size_t schedule = 0;
    std::string label;
};

}

std::vector<Conflict> conflicts(OrderedJson const& production, SceneList const& scenes)
{
    std::vector<Conflict> out;
    CastByScene cast = cast_by_scene(production, scenes);
    // The views and pointers in these tables lead into the scenes and the production, which stay
    // unchanged throughout.
    std::unordered_map<std::string_view, SceneEntry const*> scene_of;
    for (auto const& scene : scenes)
        scene_of.emplace(scene.id, &scene);
    std::unordered_map<std::string, OrderedJson const*> report_of;
    if (auto reports = production.find("reports"); reports != production.end())
        for (auto const& report : *reports)
            report_of.emplace(report["dayId"].get<std::string>(), &report);
    std::unordered_map<std::string, std::vector<OrderedJson const*>> players;
    std::vector<OrderedJson const*> booked_crew;
    for (auto const& contact : production["contacts"]) {
        if (contact.contains("character"))
            players[text::to_upper(text::trim(text_of(contact, "character")))].push_back(&contact);
        else if (text_of(contact, "booking") == "booked")
            booked_crew.push_back(&contact);
    }
    std::unordered_map<std::string_view, OrderedJson const*> location_by_id;
    std::unordered_map<std::string, OrderedJson const*> location_by_name;
    for (auto const& location : production["locations"]) {
        location_by_id.emplace(location["id"].get_ref<std::string const&>(), &location);
        // When two locations list the same script name, the first keeps it.
        for (auto const& name : location["scriptNames"])
            location_by_name.emplace(text::to_upper(name.get_ref<std::string const&>()), &location);
    }
    std::unordered_map<std::string_view, std::string_view> chosen_location;
    for (auto const& breakdown : production["sceneBreakdowns"])
        if (breakdown.contains("locationId"))
            chosen_location.emplace(breakdown["sceneId"].get_ref<std::string const&>(), text_of(breakdown, "locationId"));

    // Where each scene is shot: the place chosen in its breakdown, else the first that plays its location.
    std::unordered_map<std::string_view, OrderedJson const*> place_of_scene;
    for (auto const& scene : scenes) {
        OrderedJson const* place = nullptr;
        if (auto chosen = chosen_location.find(scene.id); chosen != chosen_location.end())
            if (auto found = location_by_id.find(chosen->second); found != location_by_id.end())
                place = found->second;
        // Also reached when the chosen id matches no location.
        if (!place && scene.location)
            if (auto found = location_by_name.find(text::to_upper(*scene.location)); found != location_by_name.end())
                place = found->second;
        if (place)
            place_of_scene.emplace(scene.id, place);
    }

    // Declared outside the loop so that later schedules meet the claims of earlier ones.
    std::unordered_map<std::string, Booking> bookings;
    auto const& schedules = production["schedules"];
    for (std::size_t s = 0; s < schedules.size(); ++s) {
        OrderedJson schedule = sync_schedule(schedules[s], scenes);
        std::string const& schedule_name = text_of(schedule, "name");
        std::unordered_map<std::string, std::string> label_on;
        // Binding to the member keeps the whole temporary alive for the length of the loop.
        for (auto const& day : scheduled_days(schedule, scenes).days) {
            // Reads day.date, so it may be called for dated days only. A repeat within one
            // schedule is silent here, as "same_date" covers it. The first claim stays: if
            // schedules 0, 1 and 2 book one actor on a date, 1 and 2 are both reported against 0.
            auto book = [&](std::string key, std::string const& name, std::optional<std::string> contact_id) {
                auto [found, added] = bookings.emplace(std::move(key), Booking { s, day.label });
                if (!added && found->second.schedule != s)
                    out.push_back({ "double_booked",
                        name + " is in two places on " + text::short_date(*day.date) + ": " + found->second.label
                            + " of one schedule and " + day.label + " of " + schedule_name + ".",
                        day.id, std::move(contact_id) });
            };
            if (day.date) {
                auto [earlier, added] = label_on.try_emplace(*day.date, day.label);
                if (!added) {
                    out.push_back({ "same_date",
                        earlier->second + " and " + day.label + " are both on " + text::short_date(*day.date) + " in "
                            + schedule_name + ".",
                        day.id, std::nullopt });
                    // Each day is set against the one before it on that date: of three, Day 2 is
                    // reported with Day 1, then Day 3 with Day 2.
                    earlier->second = day.label;
                }
            }
            // Who plays on the day, in the order of the contacts, and in which of its scenes.
            std::vector<std::pair<OrderedJson const*, std::vector<SceneEntry const*>>> day_cast;
            // The index of each contact's row in day_cast, so someone in several scenes gets one
            // row and one set of warnings.
            std::unordered_map<OrderedJson const*, std::size_t> cast_row;
            for (auto const& scene_id : day.scene_ids) {
                auto names = cast.find(scene_id);
                auto scene = scene_of.find(scene_id);
                if (names == cast.end() || scene == scene_of.end())
                    continue;
                for (auto const& name : names->second)
                    if (auto found = players.find(name); found != players.end())
                        for (auto const* contact : found->second) {
                            // The size is read before the push, so it is the index the new row
                            // will get. For a contact already there, row->second is the old index.
                            auto [row, added] = cast_row.emplace(contact, day_cast.size());
                            if (added)
                                day_cast.push_back({ contact, {} });
                            day_cast[row->second].second.push_back(scene->second);
                        }
            }
            // Contacts sit in one array, so pointer order is their order. The sort makes the
            // indexes in cast_row stale; they must not be used after it.
            std::sort(day_cast.begin(), day_cast.end(), [](auto const& a, auto const& b) { return a.first < b.first; });
            std::string const day_name = day_text(day);
            auto report = report_of.find(day.id);
            for (auto const& [contact, in_scenes] : day_cast) {
                std::string const& name = text_of(*contact, "name");
                std::string const& id = text_of(*contact, "id");
                if (day.date && unavailable_on(*contact, *day.date))
                    out.push_back({ "unavailable", name + " (" + text_of(*contact, "character") + ") can't work " + day_name + ".",
                        day.id, id });
                // The presence of the key is the test; its value isn't read. The checks inside
                // also run for days without a date.
                if (contact->contains("minor")) {
                    if (report != report_of.end() && report->second->contains("crewCall") && report->second->contains("cameraWrap")) {
                        auto call = text::clock_minutes(text_of(*report->second, "crewCall"));
                        auto wrap = text::clock_minutes(text_of(*report->second, "cameraWrap"));
                        if (call && wrap) {
                            int span = *wrap - *call;
                            // A wrap earlier than the call is past midnight: a 16:00 call (960)
                            // and a 01:30 wrap (90) give -870, plus 1440 is 570 minutes, or "9.5"
                            // hours.
                            if (span < 0)
                                span += 24 * 60;
                            // Exactly eight hours raises nothing. At 481 minutes the conflict
                            // appears, though the text rounds to "8.0".
                            if (span > 8 * 60) {
                                char hours[32];
                                std::snprintf(hours, sizeof hours, "%.1f", span / 60.0);
                                out.push_back({ "minor_hours", name + " is a minor and " + day_name + " ran " + hours
                                        + " hours. Check the limits for their age.", day.id, id });
                            }
                        }
                    }
                    if (std::any_of(in_scenes.begin(), in_scenes.end(), [](auto const* scene) { return night_outside(*scene); }))
                        out.push_back({ "minor_night", name + " is a minor with a night scene on " + day_name
                                + ". Check the curfew rules for their age.", day.id, id });
                }
                // The unit separator keeps the parts of the key apart. The literal is split
                // because "\x1f" followed directly by the "c" of "contact" would be read as one
                // longer hex escape.
                if (day.date)
                    book(*day.date + "\x1f" "contact\x1f" + id, name, id);
            }
            if (!day.date)
                continue;
            // Booked crew are checked against each dated day, whatever scenes it holds.
            for (auto const* crew : booked_crew)
                if (unavailable_on(*crew, *day.date))
                    out.push_back({ "unavailable", text_of(*crew, "name") + " (" + text_of(*crew, "role") + ") is booked but can't work "
                            + day_name + ".", day.id, text_of(*crew, "id") });
            // Books a place once a day. Without this, five scenes at one location would report the
            // same clash with another schedule five times.
            std::unordered_set<OrderedJson const*> places;
            for (auto const& scene_id : day.scene_ids) {
                auto found = place_of_scene.find(scene_id);
                OrderedJson const* place = found == place_of_scene.end() ? nullptr : found->second;
                if (place && places.insert(place).second)
                    book(*day.date + "\x1f" "place\x1f" + text_of(*place, "id"), text_of(*place, "name"), std::nullopt);
            }
        }
    }
    return out;
}

}
