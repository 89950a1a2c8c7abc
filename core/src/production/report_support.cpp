/*
 * Builds look-up tables over one production and its scene list, then answers questions about a
 * scene by its position in that list. The constructor does the indexing; the const methods then
 * combine those tables, usually preferring a breakdown's own value over the scene's. The tables
 * hold pointers and string views into both arguments, so these must outlive the object and stay
 * unmodified. The free functions at the end turn values into CSV text, tint channels and short
 * numbers.
 */
#include "production/report_support.h"
#include "production/breakdown_support.h"

#include <quillane/production/flags.h>
#include <quillane/text/csv.h>

#include <cmath>
#include <cstdio>

namespace quillane::production::detail {

ReportScenes::ReportScenes(OrderedJson const& production, SceneList const& scenes)
    : m_production(production)
    , m_scenes(scenes)
    , m_categories(effective_categories(production))
    , m_breakdowns(scenes.size(), nullptr)
    , m_tags(scenes.size())
    , m_flags(flags_by_scene(production))
{
    // The positions must be filled first, because the breakdown and tag loops below resolve their
    // scene ids through position().
    m_numbers.reserve(scenes.size());
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        m_numbers.push_back(scene_label_number(scenes, i));
        m_positions.emplace(scenes[i].id, i);
    }
    // Records of a scene that is not in the list are dropped. If a scene has several breakdowns,
    // the last one is kept, whereas elements and locations keep the first of a repeated key.
    for (auto const& breakdown : list(production, "sceneBreakdowns"))
        if (auto at = position(field(breakdown, "sceneId")))
            m_breakdowns[*at] = &breakdown;
    for (auto const& tag : list(production, "tags"))
        if (auto at = position(field(tag, "sceneId")))
            m_tags[*at].push_back(&tag);
    for (auto const& element : list(production, "elements"))
        m_elements.emplace(element_key(field(element, "category"), field(element, "name")), &element);
    for (auto const& location : list(production, "locations"))
        m_locations.emplace(field(location, "id"), &location);
    for (auto const& entry : catalogue(production, scenes, "cast"))
        if (entry.number)
            m_cast_numbers.emplace(element_key("cast", entry.name), *entry.number);
}

std::optional<std::size_t> ReportScenes::position(std::string_view scene_id) const
{
    auto found = m_positions.find(scene_id);
    return found == m_positions.end() ? std::nullopt : std::optional<std::size_t>(found->second);
}

std::string ReportScenes::setting(std::size_t position) const
{
    auto const& setting = m_scenes[position].setting;
    return setting == "UNKNOWN" ? std::string() : setting;
}

std::string ReportScenes::set(std::size_t position) const
{
    auto const& scene = m_scenes[position];
    return scene.location ? *scene.location : scene.heading;
}

std::string ReportScenes::time_of_day(std::size_t position) const
{
    // An empty time in the breakdown counts as unset, so the scene's own time is used, and then an
    // empty string.
    auto const& own = breakdown_field(position, "timeOfDay");
    if (!own.empty())
        return own;
    return m_scenes[position].time.value_or("");
}

std::string const& ReportScenes::breakdown_field(std::size_t position, std::string_view name) const
{
    // The static empty string gives callers a valid reference when the scene has no breakdown.
    static std::string const none;
    return m_breakdowns[position] ? field(*m_breakdowns[position], name) : none;
}

std::string ReportScenes::chosen_location(std::size_t position) const
{
    auto found = m_locations.find(breakdown_field(position, "locationId"));
    return found == m_locations.end() ? std::string() : field(*found->second, "name");
}

std::vector<std::string> ReportScenes::flag_labels(std::size_t position) const
{
    std::vector<std::string> out;
    auto found = m_flags.find(m_scenes[position].id);
    if (found == m_flags.end())
        return out;
    // Bit i of the mask stands for flags()[i], so a mask of 5 gives labels 0 and 2, in table
    // order.
    for (std::size_t i = 0; i < flags().size(); ++i)
        if (found->second & (1u << i))
            out.emplace_back(flags()[i].label);
    return out;
}

std::optional<std::string> ReportScenes::cast_number(std::string_view name) const
{
    auto found = m_cast_numbers.find(element_key("cast", name));
    return found == m_cast_numbers.end() ? std::nullopt : std::optional<std::string>(found->second);
}

std::string ReportScenes::tag_label(OrderedJson const& tag) const
{
    std::string const& name = field(tag, "name");
    if (field(tag, "category") == "cast")
        if (auto number = cast_number(name))
            return *number + ". " + name;
    return name;
}

OrderedJson const* ReportScenes::element(std::string_view category, std::string_view name) const
{
    auto found = m_elements.find(element_key(category, name));
    return found == m_elements.end() ? nullptr : found->second;
}

std::string breakdown_csv(std::vector<std::vector<std::string>> const& rows)
{
    return text::csv_text(rows, text::FormulaGuard::InsideQuotes);
}

Tint tinted(std::string_view colour, double factor)
{
    // std::stoi throws on text that is not hexadecimal, so the colour is checked before its digit
    // pairs are read.
    if (!is_color(colour))
        colour = fallback_color;
    // For "#FF0000" and a factor of 0.4, red stays 1 while green and blue become 1 - 1 × 0.4 =
    // 0.6.
    auto channel = [&](std::size_t at) {
        double const c = double(std::stoi(std::string(colour.substr(at, 2)), nullptr, 16)) / 255.0;
        return 1 - (1 - c) * factor;
    };
    return { channel(1), channel(3), channel(5) };
}

std::string plain_number(double value)
{
    // Rounding to hundredths comes first, so the choice of decimals sees the rounded value: 2.999
    // becomes 300 and prints "3", 2.499 becomes 250 and prints "2.5", and 2.25 keeps both
    // decimals.
    double const cents = std::round(value * 100);
    char buffer[64];
    if (std::fmod(cents, 100) == 0)
        std::snprintf(buffer, sizeof buffer, "%.0f", cents / 100);
    else if (std::fmod(cents, 10) == 0)
        std::snprintf(buffer, sizeof buffer, "%.1f", cents / 100);
    else
        std::snprintf(buffer, sizeof buffer, "%.2f", cents / 100);
    return buffer;
}

}
