/*
 * Links the script to the people and places of a production: parts nobody plays yet, candidates
 * for each part, the audition list and the locations the script names. Functions that change
 * something leave the given production alone and return an edited copy, with the new id or a
 * message, so that the caller decides whether to store it. Names meet in upper case: part_name
 * makes the key for a speaking name, while characters and script place names are upper-cased just
 * before they are compared.
 */
#include <quillane/production/call_sheet_messages.h>
#include <quillane/production/messages.h>
#include <quillane/production/people.h>
#include <quillane/production/record_ids.h>
#include <quillane/project/file_names.h>
#include <quillane/text/collation.h>
#include <quillane/text/csv.h>
#include <quillane/text/letter_case.h>
#include <quillane/text/utf16.h>
#include <quillane/text/whitespace.h>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace quillane::production {

namespace {

// A missing field and one that is not text both read as empty text.
std::string text_field(OrderedJson const& record, char const* name)
{
    auto found = record.find(name);
    return found != record.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// The characters are upper-cased to match the form part_name gives. A contact without a character
// is passed over, but one that has it must hold text there, or get_ref throws.
std::unordered_set<std::string> played_characters(OrderedJson const& production)
{
    std::unordered_set<std::string> played;
    for (auto const& contact : production["contacts"])
        if (contact.contains("character"))
            played.insert(text::to_upper(contact["character"].get_ref<std::string const&>()));
    return played;
}

std::string_view status_label(std::string_view status)
{
    static constexpr std::pair<std::string_view, std::string_view> labels[] {
        { "considering", "Considering" }, { "audition", "Auditioning" }, { "callback", "Callback" },
        { "offer", "Offer out" }, { "cast", "Cast" }, { "passed", "Passed" },
    };
    for (auto [id, label] : labels)
        if (id == status)
            return label;
    // An unknown status comes back as it was given. The view may then point into the caller's text
    // and must be copied while that text still exists, as audition_csv does.
    return status;
}

}

// Removes one bracketed remark from the end, so "Mary (V.O.)" becomes "MARY" and is the same part
// as "Mary". Only the last pair goes: "Mary (V.O.) (cont'd)" becomes "MARY (V.O.)". A name that is
// nothing but a remark becomes empty, and both callers skip it.
std::string part_name(std::string_view speaking_name)
{
    std::string name = text::trim(speaking_name);
    if (name.ends_with(')')) {
        auto open = name.rfind('(');
        if (open != std::string::npos)
            name = text::trim(std::string_view(name).substr(0, open));
    }
    return text::to_upper(name);
}

// Gives the parts in the order they first speak, once each, leaving out omitted scenes.
std::vector<std::string> unplayed_parts(OrderedJson const& production, SceneList const& scenes)
{
    auto played = played_characters(production);
    std::vector<std::string> out;
    std::unordered_set<std::string> seen;
    for (auto const& scene : scenes) {
        if (scene.omitted)
            continue;
        for (auto const& speaking : scene.speaking) {
            std::string name = part_name(speaking);
            if (!name.empty() && !played.contains(name) && seen.insert(name).second)
                out.push_back(std::move(name));
        }
    }
    return out;
}

OrderedJson add_speaking_parts(OrderedJson const& production, SceneList const& scenes, Environment& environment)
{
    auto parts = unplayed_parts(production, scenes);
    // Returning the record as it is lets the caller see that nothing changed and store nothing.
    if (parts.empty())
        return production;
    OrderedJson out = production;
    auto& contacts = out["contacts"];
    for (auto const& part : parts) {
        // Parts that come after the contact list has reached its limit are left out, while those
        // added before it stay.
        if (contacts.size() >= 5'000)
            break;
        contacts.push_back({ { "id", uuid_id(environment, "person") }, { "name", "" }, { "role", "Cast" },
            { "character", std::string(text::cut_utf16(part, 200)) } });
    }
    return out;
}

std::pair<OrderedJson, std::string> add_person(OrderedJson const& production, Environment& environment)
{
    OrderedJson out = production;
    std::string id = uuid_id(environment, "person");
    out["contacts"].push_back({ { "id", id }, { "name", "" }, { "role", "" } });
    return { std::move(out), id };
}

std::vector<CastingPart> casting_parts(SceneList const& scenes, OrderedJson const& production)
{
    std::vector<CastingPart> parts;
    // Maps a name to its position in parts and not to an address, because the vector moves its
    // elements as it grows. For the same reason a reference from part_of holds only until the next
    // call.
    std::unordered_map<std::string, std::size_t> index;
    auto part_of = [&](std::string const& name) -> CastingPart& {
        auto [found, added] = index.emplace(name, parts.size());
        if (added) {
            CastingPart part;
            part.name = name;
            parts.push_back(std::move(part));
        }
        return parts[found->second];
    };
    for (std::size_t position = 0; position < scenes.size(); ++position) {
        auto const& scene = scenes[position];
        if (scene.omitted)
            continue;
        // Counts a part once per scene, even when it speaks there both as "Mary" and as "Mary
        // (V.O.)".
        std::unordered_set<std::string> in_scene;
        for (auto const& speaking : scene.speaking) {
            std::string name = part_name(speaking);
            if (name.empty() || !in_scene.insert(name).second)
                continue;
            CastingPart& part = part_of(name);
            ++part.scenes;
            // The position is in the full scene list, so omitted scenes still take up a number.
            if (!part.first_scene)
                part.first_scene = position;
        }
    }
    if (production.contains("candidates"))
        for (auto const& candidate : production["candidates"]) {
            // The stored role is used as the key without passing through part_name. A role that
            // nobody speaks in the script gets a part of its own, with zero scenes and no first
            // scene.
            CastingPart& part = part_of(candidate["role"].get<std::string>());
            // These are addresses inside production, which must outlive the returned parts
            // unchanged.
            part.candidates.push_back(&candidate);
            if (candidate["status"] == "cast" && !part.cast)
                part.cast = &candidate;
        }
    // Most scenes come first, then the earliest first scene, then the name. Two parts with 2
    // scenes each that start at positions 4 and 7 stand in that order. Parts without a scene share
    // SIZE_MAX and so are ordered by name alone.
    std::stable_sort(parts.begin(), parts.end(), [](CastingPart const& a, CastingPart const& b) {
        if (a.scenes != b.scenes)
            return a.scenes > b.scenes;
        std::size_t first_a = a.first_scene.value_or(SIZE_MAX);
        std::size_t first_b = b.first_scene.value_or(SIZE_MAX);
        if (first_a != first_b)
            return first_a < first_b;
        return text::compare_names(a.name, b.name) < 0;
    });
    return parts;
}

std::optional<std::pair<OrderedJson, std::string>> add_candidate(OrderedJson const& production, std::string_view part,
    std::string_view name, script::IdMaker& ids)
{
    std::string role(text::cut_utf16(text::to_upper(text::trim(part)), 80));
    // The cut at 80 UTF-16 units can fall just after a space, so the role is trimmed a second
    // time. Stored with that space, it would not equal the same name without it.
    role = text::trim(role);
    if (role.empty())
        return std::nullopt;
    OrderedJson out = production;
    if (!out.contains("candidates"))
        out["candidates"] = OrderedJson::array();
    // A full list gives no result, just as an empty role does, and the check comes before an id is
    // made.
    if (out["candidates"].size() >= 5'000)
        return std::nullopt;
    std::string id = ids.make("cand");
    out["candidates"].push_back({ { "id", id }, { "role", role },
        { "name", std::string(text::cut_utf16(name, 200)) }, { "status", "considering" } });
    order_members(out);
    return std::pair { std::move(out), id };
}

// Makes one candidate the player of a role and carries the name over to the contacts. Without such
// a candidate there is no result. Both steps work on a copy, so the given production keeps its old
// casting.
std::optional<CastResult> cast_as(OrderedJson const& production, std::string_view candidate_id, script::IdMaker& ids)
{
    if (!production.contains("candidates"))
        return std::nullopt;
    auto const& candidates = production["candidates"];
    auto chosen = std::find_if(candidates.begin(), candidates.end(),
        [&](OrderedJson const& candidate) { return candidate["id"] == candidate_id; });
    if (chosen == candidates.end())
        return std::nullopt;
    OrderedJson candidate = *chosen;
    std::string role = candidate["role"].get<std::string>();

    OrderedJson out = production;
    // Keeps at most one candidate cast in a role. If A was cast and B is chosen, B becomes "cast"
    // and A goes back to "offer"; candidates with another status keep it.
    for (auto& other : out["candidates"]) {
        if (other["id"] == candidate_id)
            other["status"] = "cast";
        else if (other["role"] == role && other["status"] == "cast")
            other["status"] = "offer";
    }
    std::string name = text_field(candidate, "name");
    std::string email = text_field(candidate, "email");
    std::string phone = text_field(candidate, "phone");
    bool found = false;
    for (auto& contact : out["contacts"]) {
        // Only the contact's side is upper-cased, so the match relies on the role being stored in
        // upper case, as add_candidate does.
        if (!contact.contains("character") || text::to_upper(contact["character"].get_ref<std::string const&>()) != role)
            continue;
        contact["name"] = name;
        // Email and phone are written only when the candidate has them, so empty values never
        // replace what the contact holds.
        if (!email.empty())
            contact["email"] = email;
        if (!phone.empty())
            contact["phone"] = phone;
        found = true;
        // Only the first contact with this character is changed.
        break;
    }
    // With a full contact list the candidate is still cast, but no contact is added.
    if (!found && out["contacts"].size() < 5'000) {
        OrderedJson contact { { "id", ids.make("person") }, { "name", name }, { "role", "Cast" }, { "department", "Cast" },
            { "character", role } };
        if (!email.empty())
            contact["email"] = email;
        if (!phone.empty())
            contact["phone"] = phone;
        out["contacts"].push_back(std::move(contact));
    }
    // Through the reader, so the contact's new fields stand where a stored record has them.
    return CastResult { read_production(std::move(out)), messages::cast_as_done(text::trim(name), role) };
}

std::string audition_csv(OrderedJson const& production)
{
    std::vector<OrderedJson const*> booked;
    if (production.contains("candidates"))
        for (auto const& candidate : production["candidates"])
            if (candidate.contains("audition"))
                booked.push_back(&candidate);
    // Audition times are compared as text, so they sort by time only when written year first with
    // leading zeros. The stable sort keeps candidates with equal times in their stored order.
    std::stable_sort(booked.begin(), booked.end(), [](OrderedJson const* a, OrderedJson const* b) {
        return (*a)["audition"].get_ref<std::string const&>() < (*b)["audition"].get_ref<std::string const&>();
    });
    std::vector<text::CsvRow> rows { { "When", "Role", "Name", "Agent", "Phone", "Email", "Status", "Notes" } };
    for (auto const* candidate : booked) {
        std::string when = text_field(*candidate, "audition");
        // Turns the T between date and time into a space for the reader. This is done on a copy,
        // after sorting.
        std::replace(when.begin(), when.end(), 'T', ' ');
        rows.push_back({ when, text_field(*candidate, "role"), text_field(*candidate, "name"),
            text_field(*candidate, "agent"), text_field(*candidate, "phone"), text_field(*candidate, "email"),
            std::string(status_label(text_field(*candidate, "status"))), text_field(*candidate, "notes") });
    }
    return text::csv_text(rows, text::FormulaGuard::InsideQuotes);
}

std::string audition_file_name(std::string_view title)
{
    // An empty title gives "Untitled - Auditions" to download_name. The extension is added
    // afterwards, so it does not pass through that call.
    return project::download_name(std::string(title.empty() ? "Untitled" : title) + " - Auditions", "Auditions") + ".csv";
}

// Lists the locations of scenes that are not omitted, in script order. A place counts as linked
// when some production location has it among its script names, whatever the letter case.
std::vector<ScriptPlace> script_places(SceneList const& scenes, OrderedJson const& production)
{
    std::unordered_set<std::string> linked;
    for (auto const& location : production["locations"])
        for (auto const& name : location["scriptNames"])
            linked.insert(text::to_upper(name.get_ref<std::string const&>()));
    std::vector<ScriptPlace> out;
    std::unordered_set<std::string> seen;
    for (auto const& scene : scenes)
        if (!scene.omitted && scene.location && seen.insert(*scene.location).second)
            out.push_back({ *scene.location, linked.contains(text::to_upper(*scene.location)) });
    return out;
}

// An empty list asks for one blank place, otherwise one place is added for each usable name. The
// id returned is that of the first place added.
std::pair<OrderedJson, std::string> add_places(OrderedJson const& production, std::vector<std::string> const& places,
    script::IdMaker& ids)
{
    std::unordered_set<std::string> linked;
    for (auto const& location : production["locations"])
        for (auto const& name : location["scriptNames"])
            linked.insert(text::to_upper(name.get_ref<std::string const&>()));
    OrderedJson out = production;
    auto& locations = out["locations"];
    std::string first;
    auto add = [&](OrderedJson script_names) {
        if (locations.size() >= 5'000)
            return;
        std::string id = ids.make("place");
        if (first.empty())
            first = id;
        locations.push_back({ { "id", id }, { "name", "" }, { "scriptNames", std::move(script_names) },
            { "status", "scouting" } });
    };
    if (places.empty()) {
        add(OrderedJson::array());
    } else {
        for (auto const& place : places) {
            std::string name(text::cut_utf16(place, 200));
            // The insert also catches repeats within the given list: "Cafe" followed by "CAFE"
            // adds one place.
            if (text::is_blank(name) || !linked.insert(text::to_upper(name)).second)
                continue;
            add(OrderedJson::array({ name }));
        }
    }
    // No id means that nothing was added, because the names were blank or already linked or the
    // list was full. The unchanged production goes back with an empty id.
    if (first.empty())
        return { production, {} };
    order_members(out);
    return { std::move(out), first };
}

int scenes_played(OrderedJson const& location, SceneList const& scenes)
{
    // Gathering the names in a set lets a scene count once, even when the location has several
    // script names.
    std::unordered_set<std::string> names;
    for (auto const& name : location["scriptNames"])
        names.insert(text::to_upper(name.get_ref<std::string const&>()));
    int count = 0;
    for (auto const& scene : scenes)
        if (scene.location && names.contains(text::to_upper(*scene.location)))
            ++count;
    return count;
}

}
