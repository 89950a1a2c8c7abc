#pragma once

#include <quillane/production/breakdown.h>
#include <quillane/production/categories.h>

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// What the breakdown's reports read of every scene, gathered in one pass over the records so that each
// report stays linear in the size of the script and the breakdown.
namespace quillane::production::detail {

class ReportScenes {
public:
    ReportScenes(OrderedJson const& production, SceneList const&);

    SceneList const& scenes() const { return m_scenes; }
    std::vector<EffectiveCategory> const& categories() const { return m_categories; }
    std::optional<std::size_t> position(std::string_view scene_id) const;

    /// The scene's number, else its 1-based position.
    std::string const& number(std::size_t position) const { return m_numbers[position]; }
    /// "INT", "EXT" or "INT/EXT"; empty for UNKNOWN.
    std::string setting(std::size_t position) const;
    /// The location, else the heading.
    std::string set(std::size_t position) const;
    /// The scene breakdown's time of day, else the heading's.
    std::string time_of_day(std::size_t position) const;
    /// A text field of the scene's breakdown, or empty.
    std::string const& breakdown_field(std::size_t position, std::string_view name) const;
    /// The name of the scene breakdown's chosen location, or empty.
    std::string chosen_location(std::size_t position) const;
    std::vector<std::string> flag_labels(std::size_t position) const;
    /// The scene's tags, in record order.
    std::vector<OrderedJson const*> const& tags(std::size_t position) const { return m_tags[position]; }

    /// The cast number of a cast name (stored or assigned), when it has one.
    std::optional<std::string> cast_number(std::string_view name) const;
    /// "{number}. {name}" for a cast tag with a number, else the name.
    std::string tag_label(OrderedJson const& tag) const;
    OrderedJson const* element(std::string_view category, std::string_view name) const;

private:
    OrderedJson const& m_production;
    SceneList const& m_scenes;
    std::vector<EffectiveCategory> m_categories;
    std::vector<std::string> m_numbers;
    std::unordered_map<std::string_view, std::size_t> m_positions;
    std::vector<OrderedJson const*> m_breakdowns;
    std::vector<std::vector<OrderedJson const*>> m_tags;
    std::unordered_map<std::string, std::uint16_t> m_flags;
    std::unordered_map<std::string, std::string> m_cast_numbers;
    std::unordered_map<std::string, OrderedJson const*> m_elements;
    std::unordered_map<std::string_view, OrderedJson const*> m_locations;
};

/// The breakdown reports' CSV: cells quoted with the apostrophe inside the quotes.
std::string breakdown_csv(std::vector<std::vector<std::string>> const& rows);

/// "#RRGGBB" mixed with white: each channel 1 − (1 − c) × f.
struct Tint {
    double red = 0.47, green = 0.56, blue = 0.61;
};
Tint tinted(std::string_view colour, double factor);

/// A number without a fraction when whole, else with at most two decimals.
std::string plain_number(double value);

}
