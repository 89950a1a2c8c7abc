/*
 * Checks the font data behind PDF text layout: glyph widths per code, font names, vertical metrics
 * and the width of a whole string. Widths are held in thousandths of the font size, and the string
 * test builds on them by adding glyphs, scaling by size and, on request, applying kerning pairs.
 * The expected values are written out by hand instead of being computed, so a slip in the metric
 * tables shows up as a wrong number. The tests share no state and can run in any order.
 */
#include <quillane/pdf/standard_font.h>

#include <gtest/gtest.h>

namespace quillane::pdf {
namespace {

TEST(StandardFontTest, widths_are_adobes_for_the_winansi_codes)
{
    struct Case {
        StandardFont font;
        // For the text fonts this is a WinAnsi code, so 0x80 is the Euro and 0x93 a curly quote.
        // Symbol and ZapfDingbats read the same byte through their own encodings, where 'a' is
        // alpha.
        std::uint8_t code;
        // Thousandths of the font size: 667 means that Helvetica's A advances 6.67 units at size
        // 10.
        int width;
    };
    Case const cases[] = {
        // Courier is fixed pitch: 600 for every glyph, in all four faces, accents and Euro included.
        { StandardFont::Courier, 'A', 600 },
        { StandardFont::CourierBold, 'i', 600 },
        { StandardFont::CourierOblique, ' ', 600 },
        { StandardFont::CourierBoldOblique, 0xE9, 600 }, // é
        { StandardFont::Courier, 0x80, 600 }, // €
        { StandardFont::Helvetica, 'A', 667 },
        { StandardFont::Helvetica, ' ', 278 },
        { StandardFont::Helvetica, 0xE9, 556 }, // é, unencoded in the AFM's own encoding
        { StandardFont::Helvetica, 0x80, 556 }, // €
        { StandardFont::Helvetica, 0x93, 333 }, // “
        { StandardFont::Helvetica, 0xA0, 278 }, // no-break space draws as space
        { StandardFont::HelveticaBold, 'A', 722 },
        { StandardFont::HelveticaBold, 0x93, 500 },
        { StandardFont::TimesRoman, 'e', 444 },
        { StandardFont::TimesRoman, 'A', 722 },
        { StandardFont::TimesRoman, 0x94, 444 }, // ”
        { StandardFont::TimesBold, 0x3F, 500 }, // ?
        { StandardFont::Symbol, 'a', 631 }, // alpha
        { StandardFont::ZapfDingbats, '!', 974 }, // a1
    };
    for (auto const& row : cases) {
        // The code is a byte, which to_string promotes to int, so a failure reports 233 for 0xE9
        // and not a raw character.
        SCOPED_TRACE(std::string(font_name(row.font)) + " code " + std::to_string(row.code));
        EXPECT_EQ(glyph_width(row.font, row.code), row.width);
    }
}

// A missing glyph measures 0 and is not replaced by a default width, even in Courier, where each
// real glyph is 600 wide. 0x81 is one of the holes in WinAnsi, and 0x7F and the newline are
// control codes.
TEST(StandardFontTest, codes_without_a_glyph_have_no_width)
{
    EXPECT_EQ(glyph_width(StandardFont::Helvetica, 0x81), 0);
    EXPECT_EQ(glyph_width(StandardFont::Helvetica, 0x7F), 0);
    EXPECT_EQ(glyph_width(StandardFont::Courier, '\n'), 0);
    EXPECT_EQ(glyph_width(StandardFont::ZapfDingbats, 0xF0), 0);
    EXPECT_EQ(glyph_width(StandardFont::Symbol, 0x7F), 0);
}

TEST(StandardFontTest, names_match_the_pdf_base_font_names_both_ways)
{
    // The order must be that of the StandardFont enumerators, because the loop turns the array
    // position into a font. A new font needs its name at the matching place here.
    char const* const names[] = { "Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique",
        "Times-Roman", "Times-Bold", "Times-Italic", "Times-BoldItalic", "Courier", "Courier-Bold",
        "Courier-Oblique", "Courier-BoldOblique", "Symbol", "ZapfDingbats" };
    for (int i = 0; i < standard_font_count; ++i) {
        auto const font = static_cast<StandardFont>(i);
        EXPECT_EQ(font_name(font), names[i]);
        // The reverse lookup must give back the same enumerator, which also proves that no two
        // fonts share a name.
        EXPECT_EQ(font_by_name(names[i]), font);
    }
    // Lookup is exact: case matters, a similar typeface such as Arial is not mapped to Helvetica,
    // and an empty name finds nothing instead of a default font.
    EXPECT_EQ(font_by_name("helvetica"), std::nullopt);
    EXPECT_EQ(font_by_name("Arial"), std::nullopt);
    EXPECT_EQ(font_by_name(""), std::nullopt);
}

TEST(StandardFontTest, vertical_metrics_come_from_the_afm_header)
{
    auto const& helvetica = font_metrics(StandardFont::Helvetica);
    EXPECT_EQ(helvetica.ascender, 718);
    // Descenders are negative because they are measured downwards from the baseline.
    EXPECT_EQ(helvetica.descender, -207);
    EXPECT_EQ(helvetica.cap_height, 718);
    EXPECT_EQ(helvetica.x_height, 523);
    EXPECT_FALSE(helvetica.fixed_pitch);
    EXPECT_EQ(font_metrics(StandardFont::TimesRoman).ascender, 683);
    EXPECT_EQ(font_metrics(StandardFont::TimesRoman).descender, -217);
    // Exact comparison is fine here, since -15.5 has an exact binary form.
    EXPECT_EQ(font_metrics(StandardFont::TimesItalic).italic_angle, -15.5);
    auto const& courier = font_metrics(StandardFont::Courier);
    EXPECT_EQ(courier.ascender, 629);
    EXPECT_EQ(courier.descender, -157);
    EXPECT_TRUE(courier.fixed_pitch);
    EXPECT_EQ(courier.underline_position, -100);
    EXPECT_EQ(courier.underline_thickness, 50);
    // Symbol states no ascender: its bounding box stands in.
    EXPECT_EQ(font_metrics(StandardFont::Symbol).ascender, 1010);
    EXPECT_EQ(font_metrics(StandardFont::Symbol).descender, -293);
    // Symbolic fonts are those with an encoding of their own, so text for them cannot go through
    // WinAnsi.
    EXPECT_TRUE(is_symbolic(StandardFont::ZapfDingbats));
    EXPECT_FALSE(is_symbolic(StandardFont::TimesBold));
}

// Kerning adjusts the sum between neighbouring glyphs before scaling. Times AV at size 20 is 722 +
// 722 - 135 = 1309, and 1309 × 20 / 1000 = 26.18.
TEST(StandardFontTest, text_width_adds_glyph_widths_and_optionally_kerning)
{
    struct Case {
        StandardFont font;
        double size;
        // UTF-8, so the bytes must be decoded before measuring: the two bytes of é count as one
        // glyph of 556, not two.
        std::string_view text;
        Kerning kerning;
        // In the same unit as size. A character that the font lacks is measured as the question
        // mark drawn in its place, which keeps layout and output in step.
        double width;
    };
    Case const cases[] = {
        { StandardFont::Courier, 12, "FADE IN:", Kerning::No, 57.6 }, // 8 × 600 × 12 / 1000
        { StandardFont::Courier, 12, "", Kerning::No, 0 },
        { StandardFont::Helvetica, 10, "AV", Kerning::No, 13.34 }, // 667 + 667
        { StandardFont::Helvetica, 10, "AV", Kerning::Yes, 12.64 }, // KPX A V -70
        { StandardFont::TimesRoman, 20, "AV", Kerning::Yes, 26.18 }, // 722 + 722 - 135
        { StandardFont::TimesRoman, 10, "To", Kerning::Yes, 10.31 }, // 611 + 500 - 80
        { StandardFont::Courier, 10, "AV", Kerning::Yes, 12 }, // Courier has no kerning
        { StandardFont::Helvetica, 10, "\xC3\xA9", Kerning::No, 5.56 }, // é
        { StandardFont::Helvetica, 10, "\xCE\xA9", Kerning::No, 5.56 }, // Ω measures as "?"
        { StandardFont::HelveticaBold, 10, "\xF0\x9F\x98\x80", Kerning::No, 6.11 }, // 😀 is one "?"
    };
    for (auto const& row : cases) {
        SCOPED_TRACE(row.text);
        // Values such as 57.6 have no exact binary form, so the comparison allows a tiny error.
        EXPECT_NEAR(text_width(row.font, row.size, row.text, row.kerning), row.width, 1e-9);
    }
}

}
}
