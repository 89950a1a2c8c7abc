/*
 * Places script text on a planned page, turning inches from the top left into points from the
 * bottom left and keeping the result as marks. Text must go through clean() before it is measured
 * or drawn, so that both see the same characters.
 */
#include "script_pdf_canvas.h"

#include <quillane/pdf/text_encoding.h>
#include <quillane/text/letter_case.h>

namespace quillane::formats::detail {

using pdf::StandardFont;

ScriptFonts ScriptFonts::of(layout::PageGeometry const& geometry)
{
    // Case doesn't matter: "Times New Roman" matches. Any other name keeps the Courier defaults.
    if (text::to_lower(geometry.font).find("times") == std::string::npos)
        return {};
    return { StandardFont::TimesRoman, StandardFont::TimesBold, StandardFont::TimesItalic, StandardFont::TimesBoldItalic };
}

StandardFont ScriptFonts::face(bool bold_face, bool italic_face) const
{
    if (bold_face)
        return italic_face ? bold_italic : bold;
    return italic_face ? italic : regular;
}

std::string PageCanvas::clean(std::string_view utf8) const
{
    return pdf::clean_text(m_fonts.regular, utf8);
}

double PageCanvas::width(std::string_view cleaned, StandardFont face) const
{
    return pdf::text_width(face, font_size(), cleaned);
}

double PageCanvas::text(std::string cleaned, double top_in, double left_in, StandardFont face)
{
    if (cleaned.empty())
        return 0;
    // Measured before the text is moved into the mark.
    double drawn = width(cleaned, face);
    // The baseline sits 0.8 of the type size below the row's top: 9.6 points for 12-point type.
    pdf::Point start { 72 * left_in, y(top_in) - 0.8 * font_size() };
    add(TextMark { std::move(cleaned), start, { .font = face, .size = font_size() } });
    return drawn;
}

void PageCanvas::text_ending_at(std::string cleaned, double top_in, double right_in, StandardFont face)
{
    double left_in = right_in - width(cleaned, face) / 72;
    text(std::move(cleaned), top_in, left_in, face);
}

void PageCanvas::text_centred(std::string cleaned, double top_in, StandardFont face)
{
    // The page width is in points: 144 points of text on 612 start at (612 - 144) / 2 / 72 = 3.25
    // inches.
    double left_in = (m_page.size.width - width(cleaned, face)) / 2 / 72;
    text(std::move(cleaned), top_in, left_in, face);
}

void PageCanvas::underline(double top_in, double from_pt, double to_pt)
{
    // For 12-point type 11.4 points below the row's top, so 1.8 under the baseline.
    double rule_y = y(top_in) - 0.95 * font_size();
    pdf::LineStyle rule;
    rule.width = 0.6;
    add(RuleMark { { from_pt, rule_y }, { to_pt, rule_y }, std::move(rule) });
}

}
