/*
 * Builds the CSV reports of a script breakdown: elements, scene summary, safety, one-liner and
 * daily totals. Each report wraps the production and its scenes in a ReportScenes, collects rows
 * of text under a fixed or partly computed header and hands them to detail::breakdown_csv. A scene
 * is addressed by its position, which indexes the scene list and the ReportScenes alike. Cells are
 * matched to headers by order alone, so a column has to be added or moved in both places.
 */
#include "production/breakdown_support.h"
#include "production/report_support.h"

#include <quillane/layout/page_numbers.h>
#include <quillane/production/reports.h>
#include <quillane/production/schedule.h>
#include <quillane/project/file_names.h>
#include <quillane/text/letter_case.h>
#include <quillane/text/utf16.h>
#include <quillane/text/whitespace.h>

#include <algorithm>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace quillane::production {

namespace {

using detail::field;
using detail::ReportScenes;
using Rows = std::vector<std::vector<std::string>>;

std::string joined(std::vector<std::string> const& parts, std::string_view separator)
{
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i)
            out += separator;
        out += parts[i];
    }
    return out;
}

// A missing or non-numeric value gives an empty cell instead of a zero.
std::string number_text(OrderedJson const& value)
{
    if (value.is_number_integer())
        return std::to_string(value.get<std::int64_t>());
    if (value.is_number())
        return value.dump();
    return {};
}

// The categories that have at least one tag in the record, in effective order (hidden ones too).
std::vector<EffectiveCategory> tagged_categories(ReportScenes const& report, OrderedJson const& production,
    std::optional<std::string_view> only)
{
    std::unordered_set<std::string_view> tagged;
    for (auto const& tag : detail::list(production, "tags"))
        tagged.insert(field(tag, "category"));
    std::vector<EffectiveCategory> out;
    // `only` narrows the result but does not force a column: a category nobody has tagged is left
    // out even when asked for.
    for (auto const& category : report.categories())
        if (tagged.contains(category.id) && (!only || category.id == *only))
            out.push_back(category);
    return out;
}

// The one-liner's cast: speaking names and cast tags, each once ignoring case, as numbers or capitals.
std::string one_liner_cast(ReportScenes const& report, std::size_t position)
{
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
    // The first spelling wins: after "Anna", a tag named "ANNA" adds nothing. Speaking names go in
    // before tags, so theirs is the one kept.
    auto add = [&](std::string const& name) {
        if (seen.insert(text::to_lower(name)).second)
            names.push_back(name);
    };
    for (auto const& name : report.scenes()[position].speaking)
        add(name);
    for (auto const* tag : report.tags(position))
        if (field(*tag, "category") == "cast")
            add(field(*tag, "name"));
    std::vector<std::string> shown;
    for (auto const& name : names) {
        // The lookup uses the name as first spelled; capitals are only for names without a number.
        auto number = report.cast_number(name);
        shown.push_back(number ? *number : text::to_upper(name));
    }
    // Only a text that is a number to its last character qualifies: "12" does and "12A" does not.
    // The test for empty text is needed because strtod then stops at the terminator, as it does
    // after a full match.
    auto numeric = [](std::string const& text) -> std::optional<double> {
        char* end = nullptr;
        double value = std::strtod(text.c_str(), &end);
        return !text.empty() && end && *end == '\0' ? std::optional<double>(value) : std::nullopt;
    };
    // Numbers come first, by value, then the rest as text: 10, MARIA, 2A and 2 become 2, 10, 2A,
    // MARIA. Texts of equal value, such as "1" and "01", are ordered as text.
    std::stable_sort(shown.begin(), shown.end(), [&](std::string const& a, std::string const& b) {
        auto na = numeric(a), nb = numeric(b);
        if (na.has_value() != nb.has_value())
            return na.has_value();
        if (na && *na != *nb)
            return *na < *nb;
        return a < b;
    });
    return joined(shown, ", ");
}

// The nine cells follow the header in one_liner_csv. `shoot_day` is taken by value so that it can
// be moved into the row.
std::vector<std::string> one_liner_row(ReportScenes const& report, std::size_t position, std::string shoot_day)
{
    auto const& scene = report.scenes()[position];
    return { std::move(shoot_day), report.number(position), report.setting(position), report.set(position),
        report.time_of_day(position), layout::eighths_text(scene.eighths), one_liner_cast(report, position),
        report.breakdown_field(position, "synopsis"), report.breakdown_field(position, "scriptDay") };
}

}

std::string category_label(OrderedJson const& production, std::string_view category)
{
    return category_or_fallback(effective_categories(production), category).label;
}

// An empty title becomes "Untitled". The extension is added before download_name, so that function
// sees the complete name.
std::string breakdown_csv_file_name(std::string_view title, std::string_view which)
{
    std::string name = std::string(title.empty() ? "Untitled" : title) + " " + std::string(which) + ".csv";
    return project::download_name(name, "Quillane.csv");
}

// One row for each catalogue entry, limited to one category when it is given. Scene numbers are
// parted by spaces and aliases by semicolons.
std::string element_report_csv(OrderedJson const& production, SceneList const& scenes, std::optional<std::string_view> category)
{
    ReportScenes report(production, scenes);
    Rows rows { { "Category", "ID", "Element", "Scenes", "Scene count", "Pages", "Max quantity", "Status", "Cost", "Vendor",
        "Aliases", "Description", "Notes" } };
    for (auto const& entry : catalogue(production, scenes, category)) {
        std::vector<std::string> numbers;
        for (std::size_t position : entry.scenes)
            numbers.push_back(report.number(position));
        // An entry may have no record of its own. The empty object then stands in, so the lookups
        // below give blank cells without a null test for each.
        OrderedJson const empty = OrderedJson::object();
        OrderedJson const& record = entry.record ? *entry.record : empty;
        std::vector<std::string> aliases;
        if (record.contains("aliases"))
            for (auto const& alias : record["aliases"])
                aliases.push_back(alias.get<std::string>());
        // An element found in no scene has a scene count of 0 but a blank page cell. The quantity,
        // too, is blank when the entry has none.
        rows.push_back({ category_or_fallback(report.categories(), entry.category).label, entry.number.value_or(""), entry.name,
            joined(numbers, " "), std::to_string(entry.scenes.size()), entry.scenes.empty() ? "" : layout::eighths_text(entry.eighths),
            entry.quantity ? std::to_string(*entry.quantity) : "", field(record, "status"),
            record.contains("cost") ? number_text(record["cost"]) : "", field(record, "vendor"), joined(aliases, "; "),
            field(record, "description"), field(record, "notes") });
    }
    return detail::breakdown_csv(rows);
}

// One row for each scene: fifteen fixed columns, then one for each tagged category. The "Shoot"
// column is filled from the breakdown field "estimate".
std::string breakdown_summary_csv(OrderedJson const& production, SceneList const& scenes, std::optional<std::string_view> category)
{
    ReportScenes report(production, scenes);
    auto columns = tagged_categories(report, production, category);
    std::vector<std::string> header { "Sheet", "Scene", "INT/EXT", "Set", "Day/Night", "Pages", "Script day", "Episode", "Synopsis",
        "Prep", "Shoot", "Screen time", "Unit", "Sequence", "Flags" };
    for (auto const& column : columns)
        header.push_back(column.label);
    Rows rows { std::move(header) };
    // The keys are views of the ids in `columns`, which must not change while the map is in use.
    std::unordered_map<std::string_view, std::size_t> column_of;
    for (std::size_t i = 0; i < columns.size(); ++i)
        column_of.emplace(columns[i].id, i);
    for (std::size_t position = 0; position < scenes.size(); ++position) {
        // One list of labels for each column, even when the scene has no tags, so the rows all
        // have the header's width.
        std::vector<std::vector<std::string>> cells(columns.size());
        for (auto const* tag : report.tags(position)) {
            auto column = column_of.find(field(*tag, "category"));
            // Reached when a filter is set and the tag belongs to another category, or when its
            // category is not among the effective ones.
            if (column == column_of.end())
                continue;
            std::string cell = report.tag_label(*tag);
            // A label of "Rifle" with a quantity of 3 becomes "Rifle (3)"; a tag without a
            // quantity shows the label alone.
            if (tag->contains("quantity"))
                cell += " (" + std::to_string((*tag)["quantity"].get<std::int64_t>()) + ")";
            cells[column->second].push_back(std::move(cell));
        }
        bool const has_tag = std::any_of(cells.begin(), cells.end(), [](auto const& cell) { return !cell.empty(); });
        // With a filter, scenes without a tag in that category are dropped. Without one, untagged
        // scenes stay in the summary.
        if (category && !has_tag)
            continue;
        auto const& scene = scenes[position];
        // The sheet number counts from 1 over the whole script and is separate from the scene
        // number. Filtered-out scenes leave gaps: if only the first and third scenes remain, their
        // sheets are 1 and 3.
        std::vector<std::string> row { std::to_string(position + 1), report.number(position), report.setting(position),
            report.set(position), report.time_of_day(position), layout::eighths_text(scene.eighths),
            report.breakdown_field(position, "scriptDay"), report.breakdown_field(position, "episode"),
            report.breakdown_field(position, "synopsis"), report.breakdown_field(position, "prep"),
            report.breakdown_field(position, "estimate"), report.breakdown_field(position, "screenTime"),
            report.breakdown_field(position, "unit"), report.breakdown_field(position, "sequence"),
            joined(report.flag_labels(position), "; ") };
        for (auto const& cell : cells)
            row.push_back(joined(cell, "; "));
        rows.push_back(std::move(row));
    }
    return detail::breakdown_csv(rows);
}

// Lists only scenes that have at least one flag label, together with the elements that may account
// for the flags.
std::string safety_report_csv(OrderedJson const& production, SceneList const& scenes)
{
    ReportScenes report(production, scenes);
    Rows rows { { "Scene", "INT/EXT", "Set", "Day/Night", "Flags", "Elements behind them", "Notes" } };
    for (std::size_t position = 0; position < scenes.size(); ++position) {
        auto labels = report.flag_labels(position);
        if (labels.empty())
            continue;
        std::vector<std::string> behind;
        std::unordered_set<std::string> seen;
        for (auto const* tag : report.tags(position)) {
            std::string const& category = field(*tag, "category");
            std::string const& name = field(*tag, "name");
            // Can be null when the element has no record; the test below allows for that.
            OrderedJson const* element = report.element(category, name);
            // Tags in these three categories count by themselves. Any other tag counts when its
            // element's record has a "flags" key, whatever that key holds.
            bool const flagged = category == "stunts" || category == "animals" || category == "weapons"
                || (element && element->contains("flags"));
            // Names are compared exactly and without their category, so a name tagged in two
            // flagged categories appears once.
            if (flagged && seen.insert(name).second)
                behind.push_back(name);
        }
        rows.push_back({ report.number(position), report.setting(position), report.set(position), report.time_of_day(position),
            joined(labels, "; "), joined(behind, "; "), report.breakdown_field(position, "notes") });
    }
    return detail::breakdown_csv(rows);
}

// Without a schedule the scenes come in script order with a blank shoot day. With one, the strips
// set the order, and day breaks and banners get rows of their own.
std::string one_liner_csv(OrderedJson const& production, SceneList const& scenes, OrderedJson const* schedule)
{
    ReportScenes report(production, scenes);
    std::vector<std::string> const header { "Shoot day", "Scene", "INT/EXT", "Set", "Day/Night", "Pages", "Cast", "Synopsis",
        "Script day" };
    Rows rows { header };
    // Rows that are not scenes are padded to the header's width, so every spreadsheet reads equal rows.
    auto padded = [&](std::vector<std::string> row) {
        row.resize(header.size());
        return row;
    };
    if (!schedule) {
        for (std::size_t position = 0; position < scenes.size(); ++position)
            rows.push_back(one_liner_row(report, position, ""));
        return detail::breakdown_csv(rows);
    }
    // Points into the schedule, which must outlive this map. Both "days" and "strips" have to
    // exist, since reading a missing key from a const JSON object is not allowed. With duplicate
    // day ids the first one is kept.
    std::unordered_map<std::string_view, OrderedJson const*> days;
    for (auto const& day : (*schedule)["days"])
        days.emplace(field(day, "id"), &day);
    auto const& strips = (*schedule)["strips"];
    // Each scene strip belongs to the day whose break comes next.
    std::vector<OrderedJson const*> day_of(strips.size(), nullptr);
    OrderedJson const* next_day = nullptr;
    // Runs backwards so that the nearest break below is already known. For scene, scene, break A,
    // scene, break B, scene, the result is A, A, A, B, B and none. A break itself gets its own
    // day. One whose day id is unknown gives none to the scenes above it.
    for (std::size_t i = strips.size(); i-- > 0;) {
        if (strips[i]["kind"] == "day_break") {
            auto found = days.find(field(strips[i], "dayId"));
            next_day = found == days.end() ? nullptr : found->second;
        }
        day_of[i] = next_day;
    }
    // Pages in eighths since the last break: scenes of 5 and 6 eighths make 11.
    int day_eighths = 0;
    for (std::size_t i = 0; i < strips.size(); ++i) {
        auto const& strip = strips[i];
        std::string const& kind = field(strip, "kind");
        if (kind == "scene") {
            auto position = report.position(field(strip, "sceneId"));
            // A strip whose scene is not in the script gives no row and adds nothing to the day's
            // pages.
            if (!position)
                continue;
            day_eighths += scenes[*position].eighths;
            // Scenes below the last break, or above a break of unknown day, have no day to name.
            rows.push_back(one_liner_row(report, *position, day_of[i] ? field(*day_of[i], "label") : "Not scheduled"));
        } else if (kind == "day_break") {
            // A break of unknown day gets no closing row, since there is no label to print.
            if (day_of[i]) {
                std::string label = "End of " + field(*day_of[i], "label");
                if (day_of[i]->contains("date"))
                    label += " (" + field(*day_of[i], "date") + ")";
                rows.push_back(padded({ label, "", "", "", "", layout::eighths_text(day_eighths) }));
            }
            // Reset even when no row was written, so pages of an unknown day do not run into the
            // next one.
            day_eighths = 0;
        } else if (kind == "banner") {
            // The banner text stands between two em dashes, written as UTF-8 bytes, in the first
            // column.
            rows.push_back(padded({ "\xE2\x80\x94 " + field(strip, "text") + " \xE2\x80\x94" }));
        }
    }
    return detail::breakdown_csv(rows);
}

// One row for each shooting day and one column for each tagged category, with a total at the end.
// A cell is the sum of the largest quantities needed at one time, not the sum over scenes.
std::string daily_totals_csv(OrderedJson const& production, SceneList const& scenes, OrderedJson const& schedule)
{
    ReportScenes report(production, scenes);
    std::vector<EffectiveCategory> columns;
    // Notes are left out because a count of them says nothing about what a day needs.
    for (auto& category : tagged_categories(report, production, std::nullopt))
        if (category.id != "notes")
            columns.push_back(std::move(category));
    std::unordered_map<std::string_view, std::size_t> column_of;
    for (std::size_t i = 0; i < columns.size(); ++i)
        column_of.emplace(columns[i].id, i);
    std::vector<std::string> header { "Shoot day", "Date" };
    for (auto const& column : columns)
        header.push_back(column.label);
    Rows rows { std::move(header) };
    // Indexed like `columns`, as is `largest` below, so column c means the same category in both.
    std::vector<std::int64_t> totals(columns.size(), 0);
    for (auto const& day : scheduled_days(schedule, scenes).days) {
        // Per category, the largest quantity of each distinct name (ignoring case) over the day's scenes.
        std::vector<std::unordered_map<std::string, std::int64_t>> largest(columns.size());
        for (auto const& scene_id : day.scene_ids) {
            auto position = report.position(scene_id);
            if (!position)
                continue;
            for (auto const* tag : report.tags(*position)) {
                auto column = column_of.find(field(*tag, "category"));
                if (column == column_of.end())
                    continue;
                // A tag without a quantity counts as one.
                std::int64_t const quantity = tag->contains("quantity") ? (*tag)["quantity"].get<std::int64_t>() : 1;
                // A new name starts at 0, so the first quantity takes its place. With "Police Car"
                // at 2 in one scene and "police car" at 3 in another, the day needs 3, not 5: the
                // same cars serve both scenes.
                auto& best = largest[column->second][text::to_lower(collapse_name(field(*tag, "name")))];
                best = std::max(best, quantity);
            }
        }
        std::vector<std::string> row { day.label, day.date.value_or("") };
        for (std::size_t c = 0; c < columns.size(); ++c) {
            // Different names add up: 3 police cars and 1 taxi make 4. A zero is shown as a blank
            // cell.
            std::int64_t sum = 0;
            for (auto const& [name, quantity] : largest[c])
                sum += quantity;
            totals[c] += sum;
            row.push_back(sum ? std::to_string(sum) : "");
        }
        rows.push_back(std::move(row));
    }
    // Adds up the daily figures: 4 on one day and 2 on the next give 6, even when the same items
    // are used on both days.
    std::vector<std::string> total { "Total", "" };
    for (std::int64_t sum : totals)
        total.push_back(sum ? std::to_string(sum) : "");
    rows.push_back(std::move(total));
    return detail::breakdown_csv(rows);
}

}
