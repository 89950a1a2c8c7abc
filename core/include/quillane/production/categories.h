#pragma once

#include <quillane/text/json_limits.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The breakdown's categories: the standard table, the user's overrides and custom categories stored in
// the production record's `categories`, and the effective list every view uses.
namespace quillane::production {

struct StandardCategory {
    std::string_view id;
    std::string_view label;
    std::string_view color;
};

/// The 23 standard categories in their standard order, cast first and notes last.
std::span<StandardCategory const> standard_categories();
std::optional<StandardCategory> standard_category(std::string_view id);

inline constexpr std::string_view fallback_color = "#78909C";
inline constexpr std::string_view new_category_color = "#5C8A8A";
inline constexpr std::size_t max_category_label = 40;
inline constexpr std::size_t max_custom_id_characters = 60;
inline constexpr std::size_t max_stored_categories = 200;

/// "custom:" and 1 to 60 letters, digits or underscores of any script.
bool is_custom_category_id(std::string_view id);
/// A character a custom category's id may hold: a letter or digit of any script, or "_".
bool is_category_word_character(char32_t);
/// "#" and six hexadecimal digits.
bool is_color(std::string_view);

/// A category as the views show it.
struct EffectiveCategory {
    std::string id;
    std::string label;
    std::string color;
    bool hidden = false;
    bool custom = false;

    bool operator==(EffectiveCategory const&) const = default;
};

/// The stored entries in their order, then every standard category not yet listed.
std::vector<EffectiveCategory> effective_categories(text::OrderedJson const& production);

/// The position of a category in the effective list; an unknown id sorts after all of them.
std::size_t category_position(std::vector<EffectiveCategory> const&, std::string_view id);

/// The colour and label of a category id, with the fallbacks for one not in the list ("#78909C" and
/// the id without "custom:").
EffectiveCategory category_or_fallback(std::vector<EffectiveCategory> const&, std::string_view id);

/// Reads a stored `categories` list: the first 200 entries, each id once, standard ids and custom ids
/// only, with their valid label, colour and hidden mark.
text::OrderedJson read_category_entries(text::OrderedJson const* value);

/// Whether a tag or element may carry this category in a record with these stored entries.
bool is_known_category(text::OrderedJson const& stored_entries, std::string_view id);

}
