#pragma once

#include <quillane/pdf/document.h>

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The page style every production report shares: margins, the three greys, section headings with
// their rule, column labels, wrapped body text and page breaks. A report says what to draw; this
// keeps the place, starts new pages and makes sure nothing is drawn past the bottom margin.
namespace quillane::pdf {

struct ReportStyle {
    PageSize page = us_letter;
    double margin = 40;
    Colour text = Colour::grey(0.12);
    Colour secondary = Colour::grey(0.45);
    Colour rule = Colour::grey(0.80);
    double body_size = 9;
    double line_height = 12;
    /// Where the first baseline of a page sits below the top edge; the margin when not above zero.
    double top = 0;
    /// When above zero, column labels are underlined by a rule across the page this far below them,
    /// and the first row starts 12 points below the rule.
    double label_rule = 0;
};

/// A column of a table: its label and where it starts, in points from the left margin.
struct ReportColumn {
    std::string label;
    double x = 0;
};

/// One cell of a row: text wrapped to `width` points, starting `x` points from the left margin.
struct ReportCell {
    std::string text;
    double x = 0;
    double width = 0;
    StandardFont font = StandardFont::Helvetica;
    /// 0 takes the style's body size.
    double size = 0;
    /// Nothing takes the style's text colour.
    std::optional<Colour> colour = std::nullopt;
};

/// Whether a table's column labels are drawn again at the top of each new page.
enum class RepeatLabels : std::uint8_t { No, Yes };

/// Lines of text no wider than `width` when drawn: split at line feeds, then at white space, words
/// added while the line fits. A word wider than the width stands alone on its line.
std::vector<std::string> wrap_text(std::string_view utf8, StandardFont, double size, double width);

/// The text shortened from its end, with a trailing "…", until it fits `width`; as it is when it fits.
std::string fit_text(std::string_view utf8, StandardFont, double size, double width);

/// Whether the layout opens its first page at once, or waits for the report's first `new_page`.
enum class FirstPage : std::uint8_t { Now, Later };

/// Draws a report page by page. The position is the baseline of the next line.
///
/// Example:
///     ReportLayout report(document);
///     report.section("Scenes");
///     report.column_labels({ { "SC", 0 }, { "SET", 36 } });
///     report.row(cells);
class ReportLayout {
public:
    explicit ReportLayout(Document&, ReportStyle = {}, FirstPage = FirstPage::Now);

    ReportStyle const& style() const { return m_style; }
    Page& page() { return *m_page; }
    /// The baseline of the next line, in points from the bottom of the page.
    double y() const { return m_y; }
    double left() const { return m_style.margin; }
    double right() const { return m_style.page.width - m_style.margin; }
    double text_width() const { return right() - left(); }

    void move_down(double points) { m_y -= points; }

    /// Starts a new page, its baseline at the top margin, with the page header when one is set.
    void new_page();

    /// Drawn at the top of every page started from now on (the first page is already there); it may
    /// move the baseline down to where the content begins.
    void set_page_header(std::function<void(ReportLayout&)> header) { m_page_header = std::move(header); }

    /// Starts a new page first when an item `points` tall would cross the bottom margin.
    void need(double points);

    /// Draws text at the current baseline, `x` points from the left margin; answers its width.
    double text(std::string_view utf8, double x, TextStyle const&);
    /// Draws text ending at the right margin, its baseline `rise` points above the current one.
    void text_right(std::string_view utf8, double rise, TextStyle const&);

    /// A section heading: 40 points of room, then its name in capitals over a rule across the page.
    void section(std::string_view name);

    /// Column labels on the current line, remembered for the rows that follow.
    void column_labels(std::vector<ReportColumn> columns, RepeatLabels = RepeatLabels::No);
    /// Ends the current table: later page breaks repeat no labels.
    void end_table() { m_labels.clear(); }

    /// A row of cells, each wrapped to its width, as tall as its longest cell plus `after`. A row
    /// taller than a page goes on line by line over as many pages as it needs.
    void row(std::span<ReportCell const> cells, double after = 2);

    /// Wrapped text across `width` points from `x`: a paragraph, which may break between pages.
    void paragraph(std::string_view utf8, double x, double width, TextStyle const&, double line_height);

private:
    void draw_labels();

    Document& m_document;
    ReportStyle m_style;
    Page* m_page = nullptr;
    double m_y = 0;
    std::vector<ReportColumn> m_labels;
    std::function<void(ReportLayout&)> m_page_header;
};

}

namespace quillane::pdf {

/// "{name}.pdf" for a report offered for download: runs of path, quote and control characters become
/// one blank, trimmed, cut to 120 characters, "Quillane" when nothing is left.
std::string report_file_name(std::string_view name);

}
