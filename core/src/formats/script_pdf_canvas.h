#pragma once

#include <quillane/formats/script_pdf.h>
#include <quillane/layout/format_metrics.h>
#include <quillane/pdf/standard_font.h>

#include <string>
#include <string_view>

// What the script PDF's title page and script pages share: the format's four faces and a page that
// takes text by rows in inches from the top-left, as pagination places lines, and keeps it as marks
// in points from the bottom-left, as PDF draws them.
namespace quillane::formats::detail {

/// The four faces of the format's family: Times for a font named like Times, Courier otherwise.
struct ScriptFonts {
    pdf::StandardFont regular = pdf::StandardFont::Courier;
    pdf::StandardFont bold = pdf::StandardFont::CourierBold;
    pdf::StandardFont italic = pdf::StandardFont::CourierOblique;
    pdf::StandardFont bold_italic = pdf::StandardFont::CourierBoldOblique;

    static ScriptFonts of(layout::PageGeometry const&);
    pdf::StandardFont face(bool bold, bool italic) const;
};

class PageCanvas {
public:
    PageCanvas(layout::PageGeometry const& geometry, ScriptFonts const& fonts, PlannedPage& page)
        : m_geometry(geometry)
        , m_fonts(fonts)
        , m_page(page)
    {
    }

    /// Every character the regular face can't encode replaced by "?", before text is measured or drawn.
    std::string clean(std::string_view utf8) const;

    /// The width in points of cleaned text in a face at the format's font size.
    double width(std::string_view cleaned, pdf::StandardFont face) const;

    /// Draws cleaned text on the row whose top is `top_in` inches down, from `left_in` inches in;
    /// answers its width in points. Empty text draws nothing.
    double text(std::string cleaned, double top_in, double left_in, pdf::StandardFont face);

    /// The same, ending at `right_in` inches from the left edge.
    void text_ending_at(std::string cleaned, double top_in, double right_in, pdf::StandardFont face);

    /// The same, centred on the full width of the paper.
    void text_centred(std::string cleaned, double top_in, pdf::StandardFont face);

    /// A rule under text on the row whose top is `top_in`, from `from_pt` to `to_pt` points in.
    void underline(double top_in, double from_pt, double to_pt);

    template<typename Kind>
    void add(Kind mark)
    {
        m_page.marks.emplace_back(std::in_place_type<Kind>, std::move(mark));
    }

    /// Points from the bottom edge of a place `inches` down from the top.
    double y(double inches) const { return m_page.size.height - 72 * inches; }
    double row_in() const { return 1 / m_geometry.lines_per_inch; }
    double font_size() const { return m_geometry.font_size_pt; }
    layout::PageGeometry const& geometry() const { return m_geometry; }
    ScriptFonts const& fonts() const { return m_fonts; }

private:
    layout::PageGeometry const& m_geometry;
    ScriptFonts const& m_fonts;
    PlannedPage& m_page;
};

/// The title page, when the script has one: a title, or a commercial's client.
std::optional<PlannedPage> plan_title_page(script::Document const&, layout::PageGeometry const&, ScriptFonts const&);

}
