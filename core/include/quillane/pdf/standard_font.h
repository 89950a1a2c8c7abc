#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace quillane::pdf {

/// The fourteen fonts every PDF reader carries, referenced by name and never embedded.
enum class StandardFont : std::uint8_t {
    Helvetica,
    HelveticaBold,
    HelveticaOblique,
    HelveticaBoldOblique,
    TimesRoman,
    TimesBold,
    TimesItalic,
    TimesBoldItalic,
    Courier,
    CourierBold,
    CourierOblique,
    CourierBoldOblique,
    Symbol,
    ZapfDingbats,
};

inline constexpr int standard_font_count = 14;

/// Whether a text's kerning pairs are applied when it is measured and drawn.
enum class Kerning : std::uint8_t { No, Yes };

/// A font's vertical metrics from Adobe's AFM file, in thousandths of the font size.
struct FontMetrics {
    int ascender = 0;
    int descender = 0; ///< Negative: below the baseline.
    int cap_height = 0; ///< 0 when the font states none (Symbol, ZapfDingbats).
    int x_height = 0; ///< 0 when the font states none.
    int bounding_box[4] = {}; ///< Left, bottom, right, top.
    double italic_angle = 0;
    int underline_position = 0;
    int underline_thickness = 0;
    bool fixed_pitch = false;
};

/// The PDF name of a font, such as "Helvetica-Bold".
std::string_view font_name(StandardFont font);

/// The font of a PDF name (exact spelling), or nothing.
std::optional<StandardFont> font_by_name(std::string_view name);

/// The font's ascender, descender and other metrics from its AFM header.
FontMetrics const& font_metrics(StandardFont font);

/// Symbol and ZapfDingbats use their own one-byte codes; the others use WinAnsiEncoding.
bool is_symbolic(StandardFont font);

/// The advance width of one encoded byte in thousandths of the font size; 0 when the font has no
/// glyph at that code.
int glyph_width(StandardFont font, std::uint8_t code);

/// The kerning between two encoded bytes in thousandths of the font size (negative brings them closer).
int kerning(StandardFont font, std::uint8_t left, std::uint8_t right);

/// The width in points of UTF-8 text drawn in a font at a size, after characters the font cannot
/// encode have become "?".
///
/// Example: `text_width(StandardFont::Helvetica, 10, "AV")` is 13.34; with `Kerning::Yes`, 12.64.
double text_width(StandardFont font, double size, std::string_view utf8, Kerning kerning = Kerning::No);

}
