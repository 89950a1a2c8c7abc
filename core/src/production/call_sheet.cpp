/*
 * Drafts a shooting day's call sheet from the production record and the scenes, and finds or
 * replaces the sheet kept for a day. A draft starts from the scheduled day, gathers the places and
 * speakers of its scenes, then picks the locations and contacts that match them. Drafting changes
 * nothing; store_call_sheet returns a changed copy of the record, in which a day's sheet is known
 * by its dayId. The naming functions give display text with fallbacks for contacts and locations
 * that are only partly filled in.
 */
#include <quillane/production/call_sheet.h>
#include <quillane/production/schedule.h>
#include <quillane/text/clock_text.h>
#include <quillane/text/letter_case.h>
#include <quillane/text/whitespace.h>

#include <algorithm>
#include <unordered_set>

namespace quillane::production {

namespace {

std::string text_field(OrderedJson const& record, char const* name)
{
    auto found = record.find(name);
    return found != record.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}

// Falls back from name to character to role: a contact with no name and the character "ANNA" shows
// as "ANNA (cast)". A name of blanks alone counts as none.
std::string person_name(OrderedJson const& contact)
{
    std::string name = text::trim(text_field(contact, "name"));
    if (!name.empty())
        return name;
    std::string character = text_field(contact, "character");
    if (!character.empty())
        return character + " (cast)";
    std::string role = text_field(contact, "role");
    return role.empty() ? "Unnamed" : role;
}

std::string person_role(OrderedJson const& contact)
{
    std::string role = text_field(contact, "role");
    std::string character = text_field(contact, "character");
    return character.empty() ? role : role + " (" + character + ")";
}

// A location without a name shows its script names joined, such as "DINER, KITCHEN". Entries of
// scriptNames must be strings, as get throws on anything else.
std::string place_name(OrderedJson const& location)
{
    std::string name = text::trim(text_field(location, "name"));
    if (!name.empty())
        return name;
    std::string joined;
    if (auto names = location.find("scriptNames"); names != location.end() && names->is_array())
        for (auto const& script_name : *names) {
            if (!joined.empty())
                joined += ", ";
            joined += script_name.get<std::string>();
        }
    return joined.empty() ? "Unnamed place" : joined;
}

std::optional<OrderedJson> draft_call_sheet(OrderedJson const& production, SceneList const& scenes,
    std::string_view day_id, std::string_view general_call)
{
    auto shoot = shoot_days(production, scenes);
    auto day = std::find_if(shoot.scheduled.days.begin(), shoot.scheduled.days.end(),
        [&](ScheduledDay const& one) { return one.id == day_id; });
    if (day == shoot.scheduled.days.end())
        return std::nullopt;

    // The views point into the scheduled day, so `shoot` has to outlive this set.
    std::unordered_set<std::string_view> day_scenes(day->scene_ids.begin(), day->scene_ids.end());
    std::unordered_set<std::string> places;
    std::unordered_set<std::string> speakers;
    for (auto const& scene : scenes) {
        if (!day_scenes.contains(scene.id))
            continue;
        // Goes in unchanged, while script names are upper-cased before the lookup below, so a
        // match relies on the scene's location being in upper case already.
        if (scene.location)
            places.insert(*scene.location);
        for (auto const& name : scene.speaking)
            speakers.insert(text::to_upper(name));
    }

    OrderedJson location_ids = OrderedJson::array();
    std::optional<std::string> hospital;
    for (auto const& location : production["locations"]) {
        bool plays = false;
        // One matching script name is enough for the location to be listed, and it is listed once
        // however many match.
        for (auto const& script_name : location["scriptNames"])
            plays = plays || places.contains(text::to_upper(script_name.get_ref<std::string const&>()));
        if (!plays)
            continue;
        location_ids.push_back(location["id"]);
        // The first matching location that names a hospital wins, in the record's order.
        if (!hospital && location.contains("nearestHospital"))
            hospital = location["nearestHospital"].get<std::string>();
    }

    // Cast are called an hour after the general call: 7 o'clock for the unit means 8 o'clock for
    // them.
    std::string call_time = text::shift_clock(general_call, 60);
    OrderedJson people = OrderedJson::array();
    for (auto const& contact : production["contacts"]) {
        auto character = contact.find("character");
        // Contacts without a character, such as crew, are left out, and so are characters who
        // don't speak in the day's scenes.
        if (character == contact.end() || !speakers.contains(text::to_upper(character->get_ref<std::string const&>())))
            continue;
        people.push_back({ { "contactId", contact["id"] }, { "callTime", call_time }, { "status", "pending" } });
    }

    OrderedJson sheet = OrderedJson::object();
    // Built from the day's id, so a new draft for the same day keeps the same sheet id.
    sheet["id"] = "cs_" + day->id;
    sheet["dayId"] = day->id;
    sheet["generalCall"] = std::string(general_call);
    sheet["locationIds"] = std::move(location_ids);
    sheet["sceneIds"] = day->scene_ids;
    sheet["people"] = std::move(people);
    if (hospital)
        sheet["nearestHospital"] = *hospital;
    return sheet;
}

// The pointer leads into `production` and is good only as long as that record is.
OrderedJson const* call_sheet_of(OrderedJson const& production, std::string_view day_id)
{
    for (auto const& sheet : production["callSheets"])
        if (sheet["dayId"] == day_id)
            return &sheet;
    return nullptr;
}

OrderedJson store_call_sheet(OrderedJson const& production, OrderedJson sheet)
{
    OrderedJson out = production;
    auto& sheets = out["callSheets"];
    for (auto& existing : sheets)
        if (existing["dayId"] == sheet["dayId"]) {
            // Replacing in place keeps the sheet's position in the list. Return at once, since
            // `sheet` is moved from and the loop condition reads it.
            existing = std::move(sheet);
            return out;
        }
    sheets.push_back(std::move(sheet));
    return out;
}

}
