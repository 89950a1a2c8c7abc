#pragma once

#include <quillane/environment.h>
#include <quillane/layout/pagination.h>
#include <quillane/pdf/document.h>
#include <quillane/pdf/graphics.h>
#include <quillane/script/document.h>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <variant>
#include <vector>

namespace quillane::formats {

/// Which pages a script PDF holds: all of them, or only those of the latest revision colour.
enum class PdfPages : std::uint8_t { All, Revised };

/// Actors' sides: the pages touching the chosen scenes, the rest of each page crossed out.
struct Sides {
    /// Ids of the chosen scenes' headings.
    std::unordered_set<std::string> scene_ids;
    /// Printed at the top left of every page, e.g. "SIDES - DAY 3 - SC. 12 14".
    std::string header;
};

struct ScriptPdfOptions {
    PdfPages pages = PdfPages::All;
    /// Drawn across every page when not empty.
    std::string watermark;
    std::optional<Sides> sides;
};

/// Text, in points from the page's bottom-left corner, already cleaned to the characters its font has.
struct TextMark {
    std::string text;
    pdf::Point start;
    pdf::TextStyle style;
};

struct RuleMark {
    pdf::Point from;
    pdf::Point to;
    pdf::LineStyle style;
};

struct BoxMark {
    pdf::Rectangle rectangle;
    pdf::ShapeStyle style;
};

using Mark = std::variant<TextMark, RuleMark, BoxMark>;

/// One PDF page as the marks drawn on it, in drawing order.
struct PlannedPage {
    pdf::PageSize size;
    std::vector<Mark> marks;
};

/// The script PDF worked out, before any byte is written: what goes where on which page.
struct ScriptPdfPlan {
    pdf::DocumentInfo info;
    std::vector<PlannedPage> pages;
};

/// Lays a paginated script out as PDF pages: the title page, then each chosen page with its number,
/// revision header, lines, revision asterisks and scene numbers in both margins; sides get their
/// masks and header, and a watermark goes over everything.
///
/// **Example**
///     auto plan = plan_script_pdf(*document, layout::paginate(document), { .watermark = "COPY 7" });
///     plan.pages.size();  // the title page and every script page
ScriptPdfPlan plan_script_pdf(script::Document const&, layout::Pagination const&, ScriptPdfOptions const&);

/// The PDF file of a plan.
Bytes write_planned_pdf(ScriptPdfPlan const&, Environment&);

/// The script as a PDF file, paginated here unless the caller passes the document's pagination.
/// Throws only when the PDF can't be made (out of memory); callers say "Could not make the PDF.".
///
/// **Example**
///     Bytes pdf = write_script_pdf(document, { .pages = PdfPages::Revised }, environment);
Bytes write_script_pdf(script::DocumentPtr const&, ScriptPdfOptions const&, Environment&,
    layout::Pagination const* pagination = nullptr);

/// The download's name: "{title}.pdf", or "{title} - {colour} pages.pdf" for the pages of the latest
/// revision, the title made safe for a file name ("script" when nothing is left).
std::string script_pdf_file_name(script::Document const&, PdfPages);

}
