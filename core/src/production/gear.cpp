/*
 * Proposes gear from a production's shots, scenes and breakdown tags, and prices and exports gear
 * lists. suggest_gear sends each proposal through one local function that merges those with the
 * same department and name, then leaves out what the production already lists and writes the rest
 * as records. gear_csv takes stored items and uses gear_cost for the total column, so both must
 * agree on what a missing field means.
 */
#include "production/breakdown_support.h"

#include <quillane/production/record_ids.h>
#include <quillane/production/reports.h>
#include <quillane/production/schedule.h>
#include <quillane/project/file_names.h>
#include <quillane/text/csv.h>
#include <quillane/text/letter_case.h>
#include <quillane/text/utf16.h>
#include <quillane/text/whitespace.h>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace quillane::production {

namespace {

using detail::field;

constexpr std::size_t reasons_limit = 300;
// The record keeps at most 200 characters of the reason; more would make the reader drop the item.
constexpr std::size_t stored_reason = 200;

// One proposed item, merged from every source that asked for it.
struct Suggested {
    std::string department;
    std::string name;
    std::int64_t quantity = 1;
    std::vector<std::string> reasons;
    // Bytes of the reasons once joined, separators included: "Shot 1" and "Shot 2" make 6 + 2 + 6
    // = 14.
    std::size_t reasons_length = 0;
};

// An id outside the table reads as Other, so a row always names a department.
std::string_view department_label(std::string_view id)
{
    static constexpr std::pair<std::string_view, std::string_view> labels[] { { "camera", "Camera" }, { "lenses", "Lenses" },
        { "grip", "Grip" }, { "electric", "Electric" }, { "sound", "Sound" }, { "other", "Other" } };
    for (auto const& [key, label] : labels)
        if (key == id)
            return label;
    return "Other";
}

// Unlike a department, an unknown status leaves its cell empty.
std::string_view status_label(std::string_view id)
{
    static constexpr std::pair<std::string_view, std::string_view> labels[] { { "needed", "Needed" }, { "quoted", "Quoted" },
        { "booked", "Booked" }, { "returned", "Returned" } };
    for (auto const& [key, label] : labels)
        if (key == id)
            return label;
    return "";
}

// The control character keeps the two parts apart, so "ab" with "c" cannot match "a" with "bc".
// Only the name ignores case.
std::string gear_key(std::string_view department, std::string_view name)
{
    return std::string(department) + "\x1f" + text::to_lower(name);
}

}

OrderedJson suggest_gear(OrderedJson const& production, SceneList const& scenes, Environment& environment)
{
    std::unordered_set<std::string> have;
    for (auto const& item : detail::list(production, "gear"))
        have.insert(gear_key(field(item, "department"), field(item, "name")));
    std::vector<Suggested> suggested;
    std::unordered_map<std::string, std::size_t> index;
    auto suggest = [&](std::string_view department, std::string name, std::int64_t quantity, std::string reason) {
        if (name.empty())
            return;
        std::string key = gear_key(department, name);
        // emplace stores the next free position only when the key is new, which is exactly where
        // push_back then puts the item. Positions are kept rather than pointers because the vector
        // may move its items as it grows.
        auto [found, added] = index.emplace(key, suggested.size());
        if (added)
            suggested.push_back({ std::string(department), std::move(name), quantity, {}, 0 });
        Suggested& item = suggested[found->second];
        // The largest request wins and requests are not added up: tags asking for 2 and 3 give 3.
        item.quantity = std::max(item.quantity, quantity);
        // The length is tested before adding, so the last reason may pass the limit: at 295, a
        // reason of 7 bytes brings it to 304 and later ones are ignored. The quantity above is
        // still updated.
        if (item.reasons_length >= reasons_limit || std::find(item.reasons.begin(), item.reasons.end(), reason) != item.reasons.end())
            return;
        item.reasons_length += reason.size() + (item.reasons.empty() ? 0 : 2);
        item.reasons.push_back(std::move(reason));
    };

    // These two do not depend on the production's content. Coming first, they also head the
    // result, which keeps the order in which items were first suggested.
    suggest("camera", "Camera body and media", 1, "Every shoot");
    suggest("sound", "Mixer/recorder, boom and pole", 1, "Every shoot");
    for (auto const& shot : detail::list(production, "shots")) {
        std::string const reason = "Shot " + field(shot, "number");
        std::string const lens = text::trim(field(shot, "lens"));
        if (!lens.empty()) {
            std::string const lower = text::to_lower(lens);
            // "50mm" and "50MM" stay as written, while "50" becomes "50 lens".
            suggest("lenses", lower.ends_with("mm") ? lens : lens + " lens", 1, reason);
        }
        std::string const& move = field(shot, "movement");
        if (move == "dolly" || move == "track")
            suggest("grip", "Dolly and track", 1, reason);
        else if (move == "crane")
            suggest("grip", "Jib or crane", 1, reason);
        else if (move == "steadicam")
            suggest("camera", "Steadicam rig (with operator)", 1, reason);
        else if (move == "drone")
            suggest("camera", "Drone (with a licensed pilot)", 1, reason);
        else if (move == "handheld")
            suggest("camera", "Shoulder rig or Easyrig", 1, reason);
    }
    std::size_t most_speaking = 0;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        auto const& scene = scenes[i];
        most_speaking = std::max(most_speaking, scene.speaking.size());
        if (!scene.omitted && scene.setting == "EXT" && text::to_upper(scene.time.value_or("")).find("NIGHT") != std::string::npos)
            suggest("electric", "Night exterior lighting package", 1, "Sc. " + scene_label_number(scenes, i));
    }
    // The quantity comes from the single busiest scene: scenes with 2, 5 and 3 speaking parts ask
    // for 5 kits.
    if (most_speaking > 1)
        suggest("sound", "Wireless lav kits", std::int64_t(most_speaking), "The scene with the most speaking parts");
    // The keys are views into the scenes' own ids, so the map must not outlive the list. If an id
    // repeats, emplace keeps the first scene.
    std::unordered_map<std::string_view, std::size_t> position;
    for (std::size_t i = 0; i < scenes.size(); ++i)
        position.emplace(scenes[i].id, i);
    for (auto const& tag : detail::list(production, "tags")) {
        std::string const& category = field(tag, "category");
        // Only these three tag categories lead to gear; any other gives an empty department and is
        // skipped below.
        std::string_view department = category == "camera" ? "camera"
            : category == "sound"                           ? "sound"
            : category == "special_equipment"               ? "grip"
                                                            : "";
        if (department.empty())
            continue;
        auto found = position.find(field(tag, "sceneId"));
        // A tag whose scene is not in the list still suggests its item, with "?" in place of the
        // number.
        std::string const number = found == position.end() ? "?" : scene_label_number(scenes, found->second);
        std::int64_t const quantity = tag.contains("quantity") ? tag["quantity"].get<std::int64_t>() : 1;
        suggest(department, text::trim(field(tag, "name")), quantity, "Sc. " + number + " (breakdown)");
    }

    auto days = shoot_days(production, scenes).scheduled.days.size();
    OrderedJson out = OrderedJson::array();
    for (auto& item : suggested) {
        // The key is built as it was for the existing gear, so an item differing only in the case
        // of its name counts as already there.
        if (have.contains(gear_key(item.department, item.name)))
            continue;
        std::string reasons;
        for (auto const& reason : item.reasons)
            reasons += (reasons.empty() ? "" : ", ") + reason;
        OrderedJson gear = OrderedJson::object();
        gear["id"] = short_id(environment, "gr");
        gear["department"] = item.department;
        gear["name"] = std::string(text::cut_utf16(item.name, 200));
        gear["qty"] = std::min<std::int64_t>(item.quantity, 9'999);
        gear["status"] = "needed";
        // Trimmed after the cut, which may fall just behind a comma and leave a space at the end.
        gear["source"] = text::trim(text::cut_utf16(reasons, stored_reason));
        // With no scheduled days the field is left out rather than stored as zero, and gear_cost
        // then counts one day.
        if (days)
            gear["days"] = std::min<std::size_t>(days, 999);
        out.push_back(std::move(gear));
    }
    return out;
}

// A missing or non-integer rate counts as 0, and such days or quantity as 1. A rate of 15000 for 3
// days with no quantity gives 15000 * 3 * 1 = 45000.
budget::Money gear_cost(OrderedJson const& item)
{
    auto integer = [&](char const* name, std::int64_t otherwise) {
        auto found = item.find(name);
        return found != item.end() && found->is_number_integer() ? found->get<std::int64_t>() : otherwise;
    };
    // The first factor is widened so that the whole product is computed in 128 bits.
    return budget::Money { budget::Int128(integer("dayRate", 0)) * integer("days", 1) * integer("qty", 1) };
}

// Anything but a list gives the heading row alone. Missing numbers leave empty cells, though the
// total still counts a missing quantity or number of days as one.
std::string gear_csv(OrderedJson const& gear)
{
    std::vector<text::CsvRow> rows { { "Department", "Item", "Qty", "Vendor", "Day rate", "Days", "Total", "Status", "Why", "Notes" } };
    if (gear.is_array())
        for (auto const& item : gear) {
            rows.push_back({ std::string(department_label(field(item, "department"))), field(item, "name"),
                item.contains("qty") ? std::to_string(item["qty"].get<std::int64_t>()) : "", field(item, "vendor"),
                item.contains("dayRate") ? budget::plain_amount(budget::Money::from_cents(item["dayRate"].get<std::int64_t>())) : "",
                item.contains("days") ? std::to_string(item["days"].get<std::int64_t>()) : "", budget::plain_amount(gear_cost(item)),
                std::string(status_label(field(item, "status"))), field(item, "source"), field(item, "notes") });
        }
    return text::csv_text(rows, text::FormulaGuard::BeforeText);
}

std::string gear_file_name(std::string_view title)
{
    // An empty title gives "Untitled - Gear.csv" as the name to be prepared.
    std::string name = project::download_name(std::string(title.empty() ? "Untitled" : title) + " - Gear.csv", "Gear.csv");
    return text::trim(text::cut_utf16(name, 100));
}

}
