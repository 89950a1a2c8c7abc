/*
 * Describes one card as plain data, with the colour names and limits for a board; nothing here
 * enforces them.
 */
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace quillane::script {

/// A card of the beat board.
struct Beat {
    std::string id;
    std::string text;
    double x = 0;
    double y = 0;
    std::optional<std::string> color;
    /// The scene heading this beat became.
    std::optional<std::string> scene_id;

    bool operator==(Beat const&) const = default;
};

// The size is written out: a seventh name won't compile until the 6 is raised.
inline constexpr std::array<std::string_view, 6> beat_colors { "sand", "sage", "sky", "rose", "lilac", "stone" };

namespace beat_limits {
inline constexpr std::size_t beats = 1'000;
inline constexpr std::size_t text = 1'000;
inline constexpr double max_position = 20'000;
}

}
