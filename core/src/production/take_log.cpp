/*
 * Keeps the on-set log of takes held in a production record: it numbers and adds takes, edits
 * them, removes them and puts them back, and writes the log as CSV. The production passed in is
 * not altered; a change builds a new list of takes and with_takes puts it into a copy, while a
 * refusal hands back the production as it came. New, edited and restored takes go through
 * rules::read_record with the take rule before they are stored. The record that remove_take hands
 * back is what restore_take expects.
 */
#include "production/breakdown_support.h"
#include "production/record_rules.h"
#include "production/report_support.h"

#include <quillane/production/messages.h>
#include <quillane/production/on_set_messages.h>
#include <quillane/production/on_set.h>
#include <quillane/production/record_ids.h>
#include <quillane/production/schedule.h>
#include <quillane/project/file_names.h>
#include <quillane/text/letter_case.h>
#include <quillane/text/utf16.h>
#include <quillane/text/whitespace.h>

#include <algorithm>
#include <unordered_map>

namespace quillane::production {

namespace {

using detail::field;

constexpr std::size_t max_records = 5'000;
constexpr std::int64_t max_take = 999;

std::string two_digits(int value)
{
    return (value < 10 ? "0" : "") + std::to_string(value);
}

// A status outside the table, "good" and an empty one included, gives an empty label, so its CSV
// cell stays blank.
std::string_view status_label(std::string_view status)
{
    static constexpr std::pair<std::string_view, std::string_view> labels[] { { "ng", "No good" },
        { "false_start", "False start" }, { "incomplete", "Incomplete" }, { "wild", "Wild track" } };
    for (auto const& [id, label] : labels)
        if (id == status)
            return label;
    return "";
}

// The record with its takes replaced; an emptied list is left out, as the reader leaves it out.
OrderedJson with_takes(OrderedJson const& production, OrderedJson takes)
{
    OrderedJson out = production;
    if (takes.empty())
        out.erase("takes");
    else
        out["takes"] = std::move(takes);
    order_members(out);
    return out;
}

}

// Slates are compared and logged in this form, so " 12a" and "12A" count as one slate.
std::string slate_key(std::string_view slate)
{
    return text::to_upper(text::trim(slate));
}

// Goes by the highest number used on the slate, not by the count, so a gap is not filled: takes 1,
// 2 and 5 give 6, and an unused slate gives 1. Removing the highest take frees its number. Each
// take must hold an integer "take".
std::int64_t next_take(OrderedJson const& production, std::string_view slate)
{
    std::string const key = slate_key(slate);
    std::int64_t highest = 0;
    for (auto const& take : detail::list(production, "takes"))
        if (slate_key(field(take, "slate")) == key)
            highest = std::max(highest, take["take"].get<std::int64_t>());
    return highest + 1;
}

OnSetChange log_take(OrderedJson const& production, TakeFields const& fields, int minutes_of_day, Environment& environment)
{
    std::string const slate = slate_key(fields.slate);
    if (fields.scene_id.empty() || slate.empty())
        return { production, std::string(messages::take_not_logged), {} };
    if (text::utf16_length(slate) > max_slate)
        return { production, std::string(messages::slate_too_long), {} };
    std::int64_t const number = next_take(production, slate);
    // The reader keeps takes 1 to 999; a 1,000th would vanish at the next load.
    if (number > max_take)
        return { production, messages::slate_full(slate), {} };
    auto const& takes = detail::list(production, "takes");
    if (takes.size() >= max_records)
        return { production, std::string(messages::collection_full), {} };

    OrderedJson take = OrderedJson::object();
    std::string const id = short_id(environment, "tk");
    take["id"] = id;
    take["sceneId"] = fields.scene_id;
    take["slate"] = slate;
    take["take"] = number;
    std::string const camera(text::cut_utf16(text::trim(fields.camera), 32));
    if (!camera.empty())
        take["camera"] = camera;
    if (!fields.day_id.empty())
        take["dayId"] = fields.day_id;
    if (fields.shot_id && !fields.shot_id->empty())
        take["shotId"] = *fields.shot_id;
    // The doubled remainder brings a negative count into the day as well: -30 gives 1410, stored
    // as "23:30", and 1445 gives "00:05".
    int const minutes = ((minutes_of_day % 1440) + 1440) % 1440;
    take["time"] = two_digits(minutes / 60) + ":" + two_digits(minutes % 60);
    if (fields.circled)
        take["circled"] = true;
    // A good take stores no status, which is also how update_take records one.
    if (!fields.status.empty() && fields.status != "good")
        take["status"] = fields.status;
    std::string const note(text::cut_utf16(text::trim(fields.note), 2'000));
    if (!note.empty())
        take["note"] = note;
    auto checked = rules::read_record(take, rules::take_rule());
    // Refuses a take that the reader would drop or alter, so what is stored is exactly what was
    // built here.
    if (!checked || *checked != take)
        return { production, std::string(messages::record_does_not_fit), {} };
    OrderedJson list = takes;
    list.push_back(std::move(take));
    return { with_takes(production, std::move(list)), std::nullopt, id };
}

OnSetChange update_take(OrderedJson const& production, std::string_view take_id, OrderedJson const& fields)
{
    // Other names are skipped without a message, so the id, scene, slate, take number, day and
    // time can't be altered here.
    static constexpr std::string_view changeable[] { "circled", "status", "note", "camera", "lens", "sound", "seconds", "shotId" };
    OrderedJson takes = detail::list(production, "takes");
    for (auto& take : takes) {
        if (field(take, "id") != take_id)
            continue;
        OrderedJson changed = take;
        for (auto const& [name, value] : fields.items()) {
            if (std::find(std::begin(changeable), std::end(changeable), name) == std::end(changeable))
                continue;
            // A member is erased rather than stored empty: null, blank text, false and the status
            // "good" all mean absent. The number 0 does not clear, so it goes on to the rule check
            // like other values.
            bool const clears = value.is_null() || (value.is_string() && text::trim(value.get<std::string>()).empty())
                || (value.is_boolean() && !value.get<bool>()) || (name == "status" && value == "good");
            if (clears)
                changed.erase(name);
            else
                changed[name] = value.is_string() && name != "status" ? OrderedJson(text::trim(value.get<std::string>())) : value;
        }
        auto checked = rules::read_record(changed, rules::take_rule());
        if (!checked || *checked != changed)
            return { production, std::string(messages::record_does_not_fit), std::string(take_id) };
        if (*checked == take)
            return { production, std::nullopt, std::string(take_id) };
        take = std::move(*checked);
        return { with_takes(production, std::move(takes)), std::nullopt, std::string(take_id) };
    }
    return { production, std::string(messages::no_such_take), {} };
}

RemovedTake remove_take(OrderedJson const& production, std::string_view take_id)
{
    OrderedJson takes = detail::list(production, "takes");
    for (auto at = takes.begin(); at != takes.end(); ++at) {
        if (field(*at, "id") != take_id)
            continue;
        // The record is moved out before erase, which invalidates the iterator; returning straight
        // after keeps the loop from using it again.
        OrderedJson removed = std::move(*at);
        takes.erase(at);
        return { with_takes(production, std::move(takes)), std::move(removed) };
    }
    return { production, std::nullopt };
}

// Appends the take at the end of the list with its old id and number, not at its former place. A
// record that fails the rule, a full list or an id already present leaves the production as it
// was, so restoring twice adds one take.
OrderedJson restore_take(OrderedJson const& production, OrderedJson const& take)
{
    auto checked = rules::read_record(take, rules::take_rule());
    OrderedJson takes = detail::list(production, "takes");
    if (!checked || takes.size() >= max_records)
        return production;
    for (auto const& one : takes)
        if (field(one, "id") == field(*checked, "id"))
            return production;
    takes.push_back(std::move(*checked));
    return with_takes(production, std::move(takes));
}

std::string take_log_csv(OrderedJson const& production, SceneList const& scenes)
{
    detail::ReportScenes report(production, scenes);
    // Labels are copied, because the result of shoot_days lasts only as long as the loop.
    std::unordered_map<std::string, std::string> day_labels;
    for (auto const& day : shoot_days(production, scenes).scheduled.days)
        day_labels.emplace(day.id, day.label);
    std::unordered_map<std::string_view, OrderedJson const*> shots;
    for (auto const& shot : detail::list(production, "shots"))
        shots.emplace(field(shot, "id"), &shot);
    std::vector<std::vector<std::string>> rows { { "Day", "Scene", "Slate", "Take", "Camera", "Time", "Length (s)", "Circled",
        "Status", "Shot", "Lens", "Sound", "Note" } };
    for (auto const& take : detail::list(production, "takes")) {
        auto day = day_labels.find(field(take, "dayId"));
        auto position = report.position(field(take, "sceneId"));
        auto shot = shots.find(field(take, "shotId"));
        OrderedJson const* planned = shot == shots.end() ? nullptr : shot->second;
        std::string lens = field(take, "lens");
        // The lens noted for the take wins; the shot's lens stands in only when none was noted.
        if (lens.empty() && planned)
            lens = field(*planned, "lens");
        // The cells follow the order of the heading row. A take whose day or shot is not found
        // gets a blank cell there, and an unknown scene shows "?". Circled goes by presence alone,
        // since log_take and update_take leave the member out when it is false. Trimming removes
        // the joining space when a shot lacks a size or a description.
        rows.push_back({ day == day_labels.end() ? "" : day->second, position ? report.number(*position) : "?",
            field(take, "slate"), std::to_string(take["take"].get<std::int64_t>()), field(take, "camera"), field(take, "time"),
            take.contains("seconds") ? std::to_string(take["seconds"].get<std::int64_t>()) : "",
            take.contains("circled") ? "Yes" : "", std::string(status_label(field(take, "status"))),
            planned ? text::trim(field(*planned, "size") + " " + field(*planned, "description")) : "", lens,
            field(take, "sound"), field(take, "note") });
    }
    return detail::breakdown_csv(rows);
}

std::string take_log_file_name(std::string_view title)
{
    return project::download_name(std::string(title.empty() ? "Untitled" : title) + " - Take log", "Take log") + ".csv";
}

}
