#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace quillane::formats {

/// A run of text on a PDF page: its origin (the baseline's start) in points from the page's
/// bottom-left corner, y growing upwards.
struct PositionedItem {
    std::string str;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

/// A page as a PDF reader (or OCR) hands it over: its size in points and its horizontal text.
struct PositionedPage {
    double width = 0;
    double height = 0;
    std::vector<PositionedItem> items;
};

using PositionedPages = std::vector<PositionedPage>;

/// What a PDF may hand over before it is taken for hostile rather than a script: a 300-page script
/// holds well under a million characters.
namespace positioned_limits {
inline constexpr std::size_t characters = 20'000'000;
inline constexpr std::size_t items = 2'000'000;
inline constexpr std::size_t pages = 10'000;
/// Pages read by OCR; later ones are left out.
inline constexpr std::size_t ocr_pages = 300;
/// Below this many visible characters a PDF is taken for scanned pages.
inline constexpr std::size_t text_characters = 200;
}

/// The number of characters of the items' trimmed texts, counted up to the threshold that marks a
/// PDF as having text (counting stops there).
std::size_t visible_characters(PositionedPages const&, std::size_t enough = positioned_limits::text_characters);

}
