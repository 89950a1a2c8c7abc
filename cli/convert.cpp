#include "command.h"
#include "script_file.h"

#include <quillane/text/whitespace.h>

#include <cstdio>
#include <string_view>
#include <vector>

namespace quillane::cli {

namespace {

int usage()
{
    std::fprintf(stderr, "Usage: quillane convert IN OUT [--watermark TEXT] [--revised] [--ocr]\n");
    return 2;
}

}

// Reads a script in one form and writes it in another, each chosen by the file's extension; a PDF
// written may carry a watermark or hold only the pages of the latest revision, and a PDF read may
// be scanned pages, read by OCR when asked. Nothing is written when the
// input is refused or the output can't be made.
int run_convert(std::span<char const* const> args)
{
    std::vector<std::string_view> files;
    formats::ScriptPdfOptions pdf;
    bool pdf_options = false;
    PdfReading reading;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        if (arg == "--ocr") {
            reading.ocr = true;
        } else if (arg == "--revised") {
            pdf.pages = formats::PdfPages::Revised;
            pdf_options = true;
        } else if (arg == "--watermark") {
            if (i + 1 == args.size())
                return usage();
            // As the export panel takes it: trimmed, and nothing drawn when nothing is left.
            pdf.watermark = text::trim(args[++i]);
            pdf_options = true;
        } else if (arg.starts_with("--")) {
            return usage();
        } else {
            files.push_back(arg);
        }
    }
    if (files.size() != 2)
        return usage();
    if (!reads_script_file(files[0]) || !writes_script_file(files[1])) {
        std::fprintf(stderr,
            "quillane convert reads .quillane, .json, .fountain, .spmd, .fdx or .pdf and writes .json, .quillane, .fountain, .fdx or .pdf.\n");
        return 2;
    }
    if (pdf_options && !is_pdf(files[1])) {
        std::fprintf(stderr, "quillane convert: --watermark and --revised are for a .pdf output.\n");
        return 2;
    }
    if (reading.ocr && !is_pdf(files[0])) {
        std::fprintf(stderr, "quillane convert: --ocr is for a .pdf input.\n");
        return 2;
    }
    auto opened = read_script_file(files[0], reading);
    if (!opened.project) {
        std::fprintf(stderr, "%s\n", opened.refusal.c_str());
        return 1;
    }
    if (auto failure = write_script_file(files[1], *opened.project, pdf)) {
        std::fprintf(stderr, "%s\n", failure->c_str());
        return 1;
    }
    return 0;
}

}
