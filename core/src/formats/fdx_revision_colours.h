#pragma once

#include <array>
#include <string_view>

namespace quillane::formats {

struct RevisionColour {
    std::string_view id;
    std::string_view name;
    /// Six hexadecimal digits, capitals.
    std::string_view value;
};

// FIXME: take these from the revision colour table once scene numbers and revisions land.
inline constexpr std::array<RevisionColour, 13> revision_colours { {
    { "white", "White", "FFFFFF" },
    { "blue", "Blue", "CFE3FF" },
    { "pink", "Pink", "FFD6E5" },
    { "yellow", "Yellow", "FFF6B3" },
    { "green", "Green", "D4F5D0" },
    { "goldenrod", "Goldenrod", "F5D77A" },
    { "buff", "Buff", "F3E3C3" },
    { "salmon", "Salmon", "FFC7B0" },
    { "cherry", "Cherry", "F2A3B3" },
    { "blue-2", "Second Blue", "B7D3FF" },
    { "pink-2", "Second Pink", "FFC2D8" },
    { "yellow-2", "Second Yellow", "FFF099" },
    { "green-2", "Second Green", "BFEFBA" },
} };

}
