#pragma once

#include "pdf_pages.h"

#include <string_view>

// What the child that reads a PDF's pages and the cli that waits for it agree on. The child's work
// (poppler, Tesseract) lives in a module of its own, loaded only when a PDF is read.
namespace quillane::cli::pdf_child {

enum ExitCode : int {
    exit_read = 0,
    exit_needs_ocr = 2,
    exit_failed = 3,
};

/// Reads the pages and writes them to `fd` in the wire format, then ends the process with its
/// `ExitCode`. The pages travel as a plain byte stream: 'P' width height, then 'I' x y width height
/// length text for each item (numbers as native doubles, the length as a native uint32).
using ReadPages = void (*)(std::string_view bytes, OcrProgress const* ocr, int fd);

inline constexpr char const* module_name = "pdf-reading";
inline constexpr char const* read_pages_symbol = "quillane_read_pdf_pages_in_child";

}
