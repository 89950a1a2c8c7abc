#pragma once

#include <quillane/formats/positioned_page.h>

#include <functional>
#include <optional>
#include <string_view>

namespace quillane::cli {

/// Called before each scanned page with its index from 0, and with the count twice at the end.
using OcrProgress = std::function<void(std::size_t page_index, std::size_t page_count)>;

/// What reading a PDF's pages gave: the pages, or the reason there are none.
struct PdfPagesRead {
    enum class Outcome {
        Read,
        NeedsOcr, ///< too little text, and OCR was not asked for
        Failed, ///< damaged, locked, or beyond what a script could be
    };
    Outcome outcome = Outcome::Failed;
    formats::PositionedPages pages;
};

/// The PDF's pages as pdf.js would give them: each text run with its baseline start in points from
/// the bottom-left corner. Text that isn't horizontal (a diagonal watermark) is left out. With too
/// little text, the pages are read by OCR when `ocr` is given, else the outcome says they need it.
/// The PDF is read in a child process held to a time and memory budget, so a hostile file ends in
/// `Failed` rather than a hang or a crash.
PdfPagesRead read_pdf_pages(std::string_view bytes, OcrProgress const* ocr);

}
