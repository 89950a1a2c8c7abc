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
    return print_usage("convert IN OUT [--watermark TEXT] [--revised] [--ocr] [--format ID]");
}

}

// Reads a script in any form the app opens and writes it in the form the output's extension names; a
// PDF written may carry a watermark or hold only the pages of the latest revision, and a PDF read may
// be scanned pages, read by OCR when asked. An imported script takes the format given (as the app
// passes the open document's). Nothing is written when the input is refused or the output can't be
// made.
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
        } else if (arg == "--format") {
            if (i + 1 == args.size())
                return usage();
            auto format = script::format_id_from_text(args[++i]);
            if (!format) {
                std::fprintf(stderr, "quillane convert: there is no script format \"%s\".\n", args[i]);
                return 2;
            }
            reading.format = *format;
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
    if (!writes_script_file(files[1])) {
        std::fprintf(stderr, "quillane convert writes .json, .quillane, .fountain, .fdx or .pdf.\n");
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
