#pragma once

#include <quillane/formats/layout_line.h>
#include <quillane/formats/positioned_page.h>
#include <quillane/project/read_result.h>
#include <quillane/script/block_type.h>
#include <quillane/script/document.h>
#include <quillane/script/ids.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quillane::formats {

/// The printed lines of PDF pages, top to bottom, page after page, with their indents, gaps,
/// alignment and (for widely spaced pieces) cells.
LayoutLines lines_from_pdf(PositionedPages const&);

/// The lines without the headers and footers repeated at the edges of most pages (three pages at
/// least). A repeated line shaped like a character cue stays.
LayoutLines drop_running_lines(LayoutLines);

struct LayoutTitle {
    script::TitlePage title_page;
    std::size_t script_start = 0; ///< the index of the first line of the script itself
};

/// The title page at the head of the lines, when they have one, and where the script begins.
LayoutTitle read_title_from_layout(std::span<LayoutLine const>);

/// The block type a paragraph style name stands for ("Scene Heading", "Dialog", "Action"…).
std::optional<script::BlockType> style_to_block_type(std::string_view style_name);

/// The script the lines print, in the given format: each line's element read from its indent
/// relative to the action margin, its capitals and its neighbours; running lines, page numbers and
/// continuation marks left out; wrapped lines and speeches split over a page joined.
script::DocumentPtr classify_layout(std::span<LayoutLine const>, script::FormatId, script::IdMaker&);

/// A row of a two-column commercial.
struct SpotRow {
    std::string video;
    std::string audio;
    std::optional<double> seconds;
};

/// A commercial spot from its rows; its length comes from the title or file name (":30", "60s"),
/// else 30 seconds.
script::DocumentPtr build_spot(std::vector<SpotRow> const&, std::string_view title, std::string_view file_name,
    script::IdMaker&);

/// The spot printed in VIDEO and AUDIO columns, or nothing when the lines have no such header.
std::optional<script::DocumentPtr> read_commercial_layout(std::span<LayoutLine const>, std::string_view file_name,
    script::IdMaker&);

/// What a PDF's pages hold, as an import reports it.
enum class PdfKind {
    Script,
    Commercial,
};

struct PdfScript {
    script::DocumentPtr document;
    PdfKind kind = PdfKind::Script;
};

/// A PDF's pages read as a script (or a commercial) and checked by the document reader. Too few
/// lines give the "no text to read" sentence.
project::ReadResult<PdfScript> read_pdf_script(PositionedPages const&, std::string_view file_name, script::FormatId,
    script::IdMaker&);

}
