#pragma once

#include <quillane/formats/script_pdf.h>
#include <quillane/project/project.h>
#include <quillane/script/format_id.h>

#include <optional>
#include <string>
#include <string_view>

namespace quillane::cli {

/// A script file: a project (.quillane) or a document's JSON (.json) by its extension, anything else
/// by the import of other documents, as the app opens it (Fountain, Final Draft, PDF, Word, RTF, Fade
/// In, Highland, Celtx, plain text). Whatever came from another format passes the document reader
/// like any document from outside, and carries empty planning records.
struct OpenedScript {
    std::optional<project::Project> project;
    std::string refusal; ///< the sentence to print when `project` is empty
    std::string read_refusal; ///< the same where the file is read to be compared ("Could not read …")
};

/// How a file is imported: a PDF by its text only, or by OCR when its pages are scanned (with the
/// progress printed before each page); the new document in the given format.
struct PdfReading {
    bool ocr = false;
    script::FormatId format = script::FormatId::Feature;
};

bool reads_script_file(std::string_view path);
OpenedScript read_script_file(std::string_view path, PdfReading const& pdf = {});

/// The forms a script is written in: .json (the document), .quillane, .fountain, .fdx, .pdf.
bool writes_script_file(std::string_view path);

/// Whether the path names a PDF, the one form that takes `ScriptPdfOptions`.
bool is_pdf(std::string_view path);

/// Writes through a temporary file, so a refusal or failure leaves OUT as it was. The sentence to
/// print on failure, or nothing. `pdf` chooses the pages and watermark of a .pdf.
std::optional<std::string> write_script_file(std::string_view path, project::Project const&,
    formats::ScriptPdfOptions const& pdf = {});

}
