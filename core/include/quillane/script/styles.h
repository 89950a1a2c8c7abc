#pragma once

#include <quillane/script/block.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillane::script {

/// One small integer per UTF-16 code unit of a text: bold 1, italic 2, underline 4.
using StyleMask = std::vector<std::uint8_t>;

inline constexpr std::uint8_t bold_bit = 1;
inline constexpr std::uint8_t italic_bit = 2;
inline constexpr std::uint8_t underline_bit = 4;

/// The mask of a text `length_utf16` long with the runs' flags OR-ed in; each run is first clamped
/// into the text (end not before start).
StyleMask style_mask(std::size_t length_utf16, StyleRuns const&);

/// The runs of a mask: one per maximal stretch of equal non-zero value.
StyleRuns runs_from_mask(StyleMask const&);

/// The runs in normal form for the text: ascending, not overlapping, merged where they touch with
/// the same flags, and without empty runs or runs past the end.
///
/// **Example**
///     normalise_styles("Hello, you", {{0, 5, bold}, {5, 8, bold}});  // {{0, 8, bold}}
StyleRuns normalise_styles(std::string_view text, StyleRuns const&);

/// The block with the runs normalised under `styles`, or without styles when none remain; the
/// block itself when that changes nothing.
BlockPtr set_styles(BlockPtr const&, StyleRuns const&);

/// A stretch of text with one set of flags.
struct StyledPiece {
    std::string text;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(StyledPiece const&) const = default;
};

/// The text cut at every change of style, in order; an empty text gives no pieces.
std::vector<StyledPiece> styled_pieces(std::string_view text, StyleRuns const&);

/// The block with a new text whose styles follow the edit: the unchanged start and end keep theirs,
/// and the changed middle takes the style of the old character at the change (the last one when
/// the change is at the end). The block itself when the text is the same.
///
/// **Example**
///     // "the *cat* sat" retyped as "the dog sat" gives "the *dog* sat"
BlockPtr replace_text_keeping_styles(BlockPtr const&, std::string new_text);

}
