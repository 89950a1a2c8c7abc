#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quillane::formats {

/// One widely separated piece of a printed line (a column of a two-column page).
struct LayoutCell {
    double x = 0; ///< inches from the page's left edge
    std::string text;

    bool operator==(LayoutCell const&) const = default;
};

/// One printed line of a laid-out source, as the PDF, Word, RTF and plain-text readers see it: where
/// it starts, whether white space or a page edge lies above it, and how it sits on the page.
struct LayoutLine {
    std::string text;
    double indent = 0; ///< inches from the page's left edge
    bool gap_before = false;
    bool centered = false;
    bool right = false;
    std::optional<int> page; ///< from 1; PDF only
    std::optional<std::string> style; ///< a paragraph style name (Word)
    std::vector<LayoutCell> cells; ///< empty unless at least two pieces carry text

    bool operator==(LayoutLine const&) const = default;
};

using LayoutLines = std::vector<LayoutLine>;

}
