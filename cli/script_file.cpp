/*
 * Reads and writes scripts for the commands, choosing the format by file extension.
 * read_script_file takes projects and document JSON to their own readers and sends everything else
 * to import_file, where the importer asks for bytes step by step and this code fetches them. Each
 * way in ends in an OpenedScript with either a project or two refusal sentences. write_script_file
 * builds the whole output in memory before it calls replace_file, so a format that can't be
 * produced leaves the target untouched.
 */
#include "script_file.h"
#include "input_file.h"
#include "pdf_pages.h"
#include "replace_file.h"
#include "zip_package.h"

#include "native_environment.h"

#include <quillane/formats/fdx_writer.h>
#include <quillane/formats/fountain_writer.h>
#include <quillane/formats/import.h>
#include <quillane/formats/layout_messages.h>
#include <quillane/production/production.h>
#include <quillane/formats/script_pdf.h>
#include <quillane/formats/script_pdf_messages.h>
#include <quillane/project/document_reader.h>
#include <quillane/project/limits.h>
#include <quillane/project/messages.h>
#include <quillane/script/document_json.h>

#include <cstdio>
#include <filesystem>

namespace quillane::cli {

namespace {

// .spmd counts as Fountain for reading only; writes_script_file accepts .fountain alone.
bool is_fountain(std::string_view path)
{
    return has_extension(path, ".fountain") || has_extension(path, ".spmd");
}

// For sources that carry a document but no plans. Production and budget get their empty records
// here, so code that reads them, such as the schedule commands, finds a record in place.
project::Project with_empty_planning(script::DocumentPtr document)
{
    project::Project project;
    project.document = std::move(document);
    project.production = production::empty_production();
    project.budget = production::empty_budget();
    return project;
}

constexpr std::string_view run_with_ocr = "Run again with --ocr to read scanned pages.";

OpenedScript refusal(formats::ImportFailure const& failure, std::string const& file_name)
{
    return { std::nullopt, failure.opening(file_name), failure.reading(file_name) };
}

// The import of other documents, with the bytes it asks for fetched here: a PDF's pages, a package's
// entry list and entries.
OpenedScript import_file(std::string_view bytes, std::string const& file_name, PdfReading const& reading)
{
    NativeEnvironment environment;
    script::IdMaker ids(environment);
    // A view, not a copy: the caller's bytes must stay alive until the import is done, as they do
    // in read_script_file.
    std::span<std::uint8_t const> raw(reinterpret_cast<std::uint8_t const*>(bytes.data()), bytes.size());
    formats::ImportAnswer answer = formats::import_script(file_name, raw, reading.format, ids);
    std::optional<ZipPackage> package;
    std::vector<formats::SuppliedEntry> supplied;
    // An answer is a need, a failure or a result, and the loop serves needs until one of the
    // others comes. need points into answer, so a branch has to be finished with it before it
    // assigns answer.
    while (auto const* need = std::get_if<formats::ImportNeed>(&answer)) {
        switch (need->kind) {
        case formats::ImportNeed::Kind::PdfPages: {
            // index counts from 0 and is shown plus one. With 3 pages, index 0 prints "page 1 of
            // 3", and index 3, past the last page, prints the closing "read 3 of 3 pages".
            OcrProgress progress = [](std::size_t index, std::size_t count) {
                if (index < count)
                    std::fprintf(stderr, "page %zu of %zu\n", index + 1, count);
                else
                    std::fprintf(stderr, "read %zu of %zu pages\n", count, count);
                std::fflush(stderr);
            };
            // The progress pointer is also the OCR switch: it is null unless reading.ocr is set.
            // NeedsOcr ends the import here, with a sentence that tells the user about --ocr.
            PdfPagesRead read = read_pdf_pages(bytes, reading.ocr ? &progress : nullptr);
            if (read.outcome == PdfPagesRead::Outcome::NeedsOcr) {
                return refusal(formats::ImportFailure { std::string(formats::layout_messages::no_text_to_read) + " "
                                   + std::string(run_with_ocr) },
                    file_name);
            }
            // Any outcome left other than Read keeps pages empty, and import_pdf_pages decides
            // what to answer to that.
            std::optional<formats::PositionedPages> pages;
            if (read.outcome == PdfPagesRead::Outcome::Read)
                pages = std::move(read.pages);
            answer = formats::import_pdf_pages(file_name, pages, reading.format, ids);
            break;
        }
        case formats::ImportNeed::Kind::EntryList:
            package = ZipPackage::open(raw);
            // A package that doesn't open is passed on as nullopt, so this answer too is left to
            // the importer.
            answer = formats::import_package(file_name,
                package ? std::optional(package->names()) : std::nullopt, supplied, reading.format, ids);
            break;
        case formats::ImportNeed::Kind::Entries:
            // Needs the package from an earlier EntryList step. Entries are appended in the order
            // asked for and kept across rounds, so each call sees all that were fetched so far.
            // The size limit is handed over for each entry because a small compressed entry can
            // unpack to a very large one.
            for (formats::WantedEntry const& wanted : need->entries)
                supplied.push_back(package->entry(wanted.index, project::max_file_bytes));
            answer = formats::import_package(file_name, package->names(), supplied, reading.format, ids);
            break;
        }
    }
    if (auto const* failure = std::get_if<formats::ImportFailure>(&answer))
        return refusal(*failure, file_name);
    return { with_empty_planning(std::get<formats::ImportResult>(answer).document), {} };
}

}

// Looks at the name alone; the file need not exist. It is narrower than read_script_file, which
// passes any other extension on to the importer, so a command that wants just these forms has to
// ask here first.
bool reads_script_file(std::string_view path)
{
    return has_extension(path, ".quillane") || has_extension(path, ".json") || has_extension(path, ".fdx")
        || is_fountain(path) || is_pdf(path);
}

OpenedScript read_script_file(std::string_view path, PdfReading const& pdf)
{
    std::string file_name = std::filesystem::path(path).filename().string();
    auto bytes = read_head(path);
    if (!bytes) {
        std::string sentence = "quillane: could not read " + std::string(path) + ".";
        return { std::nullopt, sentence, sentence };
    }

    if (has_extension(path, ".quillane")) {
        auto project = project::read_project(*bytes);
        if (!project) {
            auto const& error = project.error();
            bool unreadable = error.kind == project::ProjectReadError::Kind::Unreadable;
            return { std::nullopt, project::could_not_open(file_name, error),
                unreadable ? project::messages::could_not_read_unreadable(file_name)
                           : project::messages::could_not_read(file_name, error.reason) };
        }
        return { project.take(), {} };
    }

    if (has_extension(path, ".json")) {
        auto document = project::read_document_text(*bytes);
        if (!document)
            return { std::nullopt, project::messages::could_not_open(file_name, document.error()),
                project::messages::could_not_read(file_name, document.error()) };
        return { with_empty_planning(document.take()), {} };
    }
    return import_file(*bytes, file_name, pdf);
}

bool writes_script_file(std::string_view path)
{
    return has_extension(path, ".json") || has_extension(path, ".quillane") || has_extension(path, ".fountain")
        || has_extension(path, ".fdx") || is_pdf(path);
}

bool is_pdf(std::string_view path)
{
    return has_extension(path, ".pdf");
}

std::optional<std::string> write_script_file(std::string_view path, project::Project const& project,
    formats::ScriptPdfOptions const& pdf)
{
    script::Document const& document = *project.document;
    std::string text;
    if (is_pdf(path)) {
        // The PDF writer can fail by exception; it is turned into a returned sentence here, so
        // callers handle one kind of failure for all formats.
        try {
            NativeEnvironment environment;
            Bytes bytes = formats::write_script_pdf(project.document, pdf, environment);
            text.assign(bytes.begin(), bytes.end());
        } catch (std::exception const&) {
            return std::string(formats::script_pdf_messages::could_not_make_pdf);
        }
    } else if (has_extension(path, ".fdx")) {
        auto fdx = formats::write_fdx(document);
        if (!fdx)
            return fdx.error();
        text = fdx.take();
    } else if (has_extension(path, ".fountain")) {
        text = formats::write_fountain(document);
    } else if (has_extension(path, ".json")) {
        text = script::document_json_text(document);
    } else {
        // Reached by .quillane and by any extension not named above, so callers check the path
        // with writes_script_file or a test of their own. This is the one branch that is given the
        // whole project and not just its document.
        text = project::project_text(project);
    }
    if (!replace_file(std::string(path), text))
        return "quillane: could not write " + std::string(path) + "; nothing was changed.";
    return std::nullopt;
}

}
