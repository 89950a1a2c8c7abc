/*
 * Works out what moved since a baseline was stored. The board kept under "notified" is that
 * baseline; schedule_changes lays it beside the first schedule as it stands now and words an alert
 * for a scene that changed day or a day that changed date. track_changes makes the present board
 * the new baseline, and mark_told does the same and logs the alerts as sent. Both overwrite the
 * baseline, so the alerts must be worked out before either runs. change_message turns alerts into
 * plain text.
 */
#include <quillane/production/schedule.h>
#include <quillane/script/ids.h>
#include <quillane/text/calendar_date.h>
#include <quillane/text/iso_time.h>
#include <quillane/text/letter_case.h>
#include <quillane/text/utf16.h>
#include <quillane/text/whitespace.h>

#include <algorithm>
#include <unordered_map>

namespace quillane::production {

namespace {

// The pointers lead into the ScheduledDays given to placement, which must outlive this and keep
// its days unchanged.
struct Placement {
    std::unordered_map<std::string, ScheduledDay const*> day_of_scene;
    std::unordered_map<std::string, ScheduledDay const*> day_by_id;
};

Placement placement(ScheduledDays const& days)
{
    Placement out;
    for (auto const& day : days.days) {
        out.day_by_id.emplace(day.id, &day);
        // A scene listed on two days counts for the earlier one, as emplace keeps the first entry.
        for (auto const& id : day.scene_ids)
            out.day_of_scene.emplace(id, &day);
    }
    return out;
}

std::string where(ScheduledDay const* day)
{
    if (!day)
        return "not scheduled";
    return day->date ? day->label + " (" + text::short_date(*day->date) + ")" : day->label;
}

}

OrderedJson schedule_changes(OrderedJson const& production, SceneList const& scenes, Environment& environment)
{
    OrderedJson alerts = OrderedJson::array();
    ShootDays current = shoot_days(production, scenes);
    auto notified = production.find("notified");
    // Day ids such as "day_1" come back in each first pass, so a baseline with another schedule id
    // could match unrelated days. It yields no alerts.
    if (!current.schedule || notified == production.end() || (*notified)["id"] != (*current.schedule)["id"])
        return alerts;
    ScheduledDays before_days = scheduled_days(*notified, scenes);
    Placement before = placement(before_days);
    Placement after = placement(current.scheduled);

    CastByScene cast = cast_by_scene(production, scenes);
    // Contact ids by character name, trimmed and in capitals. Several contacts may share one
    // character.
    std::unordered_map<std::string, std::vector<std::string>> players;
    std::vector<std::string> booked_crew;
    for (auto const& contact : production["contacts"]) {
        if (contact.contains("character"))
            players[text::to_upper(text::trim(contact["character"].get_ref<std::string const&>()))].push_back(contact["id"]);
        else if (contact.value("booking", "") == "booked")
            booked_crew.push_back(contact["id"]);
    }
    // Skips ids already in the list, so a contact who plays in several of a day's scenes is told
    // once.
    auto add_cast = [&](std::string const& scene_id, OrderedJson& ids) {
        auto names = cast.find(scene_id);
        if (names == cast.end())
            return;
        for (auto const& name : names->second)
            if (auto found = players.find(name); found != players.end())
                for (auto const& id : found->second)
                    if (std::find(ids.begin(), ids.end(), id) == ids.end())
                        ids.push_back(id);
    };

    script::IdMaker ids(environment);
    std::string at = text::iso_time(environment.now_milliseconds());
    auto alert = [&](std::string text, OrderedJson contact_ids) {
        // An alert is kept within what the record holds: a long heading would otherwise cost the whole alert.
        if (contact_ids.size() > 500)
            contact_ids.erase(contact_ids.begin() + 500, contact_ids.end());
        alerts.push_back({ { "id", ids.make("al") }, { "at", at }, { "text", std::string(text::cut_utf16(text, 500)) },
            { "contactIds", std::move(contact_ids) } });
    };
    // Goes by the script's scenes, so a scene gone from the list raises no alert. One that is now
    // omitted but still listed has left the synced board and reads as moved to "not scheduled".
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        auto const& scene = scenes[i];
        auto was = before.day_of_scene.find(scene.id);
        auto now = after.day_of_scene.find(scene.id);
        ScheduledDay const* from = was == before.day_of_scene.end() ? nullptr : was->second;
        ScheduledDay const* to = now == after.day_of_scene.end() ? nullptr : now->second;
        // Days are compared by id, not label: a day renumbered from Day 2 to Day 3 is still the
        // same day to its scenes.
        if ((!from && !to) || (from && to && from->id == to->id))
            continue;
        OrderedJson contact_ids = OrderedJson::array();
        add_cast(scene.id, contact_ids);
        alert("Scene " + scene_label_number(scenes, i) + " (" + scene.heading + ") moved from " + where(from) + " to "
                + where(to) + ".",
            std::move(contact_ids));
    }
    for (auto const& day : current.scheduled.days) {
        auto old = before.day_by_id.find(day.id);
        // A day new since the baseline has no old date to compare. Gaining or losing a date counts
        // as a change.
        if (old == before.day_by_id.end() || old->second->date == day.date)
            continue;
        // A new date concerns the booked crew as well as the cast, while a moved scene goes to its
        // cast alone.
        OrderedJson contact_ids = OrderedJson::array();
        for (auto const& id : booked_crew)
            contact_ids.push_back(id);
        for (auto const& scene_id : day.scene_ids)
            add_cast(scene_id, contact_ids);
        std::string was = old->second->date ? " (was " + text::short_date(*old->second->date) + ")" : "";
        alert(day.label + " is now " + (day.date ? text::short_date(*day.date) : "without a date") + was + ".",
            std::move(contact_ids));
    }
    return alerts;
}

OrderedJson track_changes(OrderedJson const& production, SceneList const& scenes)
{
    auto board = shoot_days(production, scenes).schedule;
    if (!board)
        return production;
    OrderedJson out = production;
    out["notified"] = std::move(*board);
    order_members(out);
    return out;
}

OrderedJson mark_told(OrderedJson const& production, SceneList const& scenes, OrderedJson const& alerts)
{
    OrderedJson out = track_changes(production, scenes);
    // The baseline has moved by now, even when there is nothing to log.
    if (!alerts.is_array() || alerts.empty())
        return out;
    OrderedJson logged = out.value("alerts", OrderedJson::array());
    for (auto const& alert : alerts) {
        if (!alert.is_object())
            continue;
        OrderedJson sent = alert;
        sent["sent"] = true;
        logged.push_back(std::move(sent));
    }
    // The reader's rule decides what an alert may hold, and keeps the last 200.
    OrderedJson checked = read_production({ { "alerts", std::move(logged) } });
    // Without "alerts" in the result, the record keeps the ones it had.
    if (checked.contains("alerts"))
        out["alerts"] = std::move(checked["alerts"]);
    order_members(out);
    return out;
}

std::string change_message(OrderedJson const& alerts, std::string_view title)
{
    std::string out = std::string(title) + ": schedule changes\n";
    for (auto const& alert : alerts)
        if (alert.is_object() && alert.contains("text") && alert["text"].is_string())
            out += "\n\xE2\x80\xA2 " + alert["text"].get<std::string>();
    out += "\n\nThe latest call sheet has the details.";
    return out;
}

}
