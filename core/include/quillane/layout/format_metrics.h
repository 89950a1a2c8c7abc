#pragma once

#include <quillane/script/block_type.h>
#include <quillane/script/format_id.h>

#include <array>
#include <optional>
#include <string_view>

namespace quillane::layout {

inline constexpr std::size_t block_type_count = static_cast<std::size_t>(script::BlockType::AvRow) + 1;

/// The paper and the typewriter grid of a format; lengths in inches.
struct PageGeometry {
    double width_in = 8.5;
    double height_in = 11;
    double margin_top = 1;
    double margin_bottom = 1;
    std::string_view font = "Courier Prime";
    double font_size_pt = 12;
    double lines_per_inch = 6;
    double chars_per_inch = 10;
};

enum class Align {
    Left,
    Center,
    Right,
};

/// "left", "center" or "right".
std::string_view align_text(Align);

/// How one element sits on the page: indents in inches from the paper's left edge, blank lines
/// before it (skipped at the top of a page) and how its text is printed.
struct ElementMetrics {
    double left = 1.5;
    double width = 6;
    Align align = Align::Left;
    bool uppercase = false;
    bool underline = false;
    int space_before = 1;
    /// 2 prints a blank line after each wrapped line but the last.
    int line_spacing = 1;
    bool new_page = false;
    bool hidden = false;
    /// Shown by the editor only; pagination ignores it.
    double first_line_indent = 0;
};

/// The two columns of an audio-visual script.
struct AvColumns {
    ElementMetrics video;
    ElementMetrics audio;
};

/// What pagination needs of a format: its page and the metrics of the block types it lists.
struct FormatMetrics {
    script::FormatId format = script::FormatId::Feature;
    PageGeometry page;
    /// Indexed by block type; a type the format doesn't list has nothing.
    std::array<std::optional<ElementMetrics>, block_type_count> elements;
    std::optional<AvColumns> av_columns;
};

/// The metrics of one of the eight formats.
FormatMetrics const& format_metrics(script::FormatId);

/// The metrics a block type is laid out with: the format's own row, else its action row, else
/// left 1.5 inches, 6 wide, one blank line before.
ElementMetrics const& element_metrics(FormatMetrics const&, script::BlockType);

/// The whole part of the printable height times the lines per inch: 54, or 27 for a novel.
int lines_per_page(PageGeometry const&);

/// The whole part of the width times the characters per inch, at least 1.
int chars_per_line(PageGeometry const&, double width_in);

enum class DualSide {
    Left,
    Right,
};

/// Dual dialogue: the cue, the parenthetical, or anything else (as dialogue) in one of the two
/// columns; the same in every format.
ElementMetrics const& dual_metrics(DualSide, script::BlockType);

}
