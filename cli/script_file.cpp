#include "script_file.h"
#include "input_file.h"
#include "pdf_pages.h"
#include "replace_file.h"

#include "native_environment.h"

#include <quillane/formats/fdx_reader.h>
#include <quillane/formats/fdx_writer.h>
#include <quillane/formats/fountain_reader.h>
#include <quillane/formats/fountain_writer.h>
#include <quillane/formats/layout_messages.h>
#include <quillane/formats/layout_reader.h>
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

bool is_fountain(std::string_view path)
{
    return has_extension(path, ".fountain") || has_extension(path, ".spmd");
}

project::Project with_empty_planning(script::DocumentPtr document)
{
    project::Project project;
    project.document = std::move(document);
    project.production = production::empty_production();
    project.budget = production::empty_budget();
    return project;
}

project::ReadResult<script::DocumentPtr> import_fountain(std::string_view text, script::IdMaker& ids)
{
    if (text.size() > project::max_file_bytes)
        return project::ReadResult<script::DocumentPtr>::failure(std::string(project::messages::file_too_large));
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    return project::read_document(script::document_to_json(*formats::read_fountain(text, ids)));
}

constexpr std::string_view run_with_ocr = "Run again with --ocr to read scanned pages.";

OpenedScript read_pdf(std::string_view bytes, std::string const& file_name, PdfReading const& reading)
{
    OcrProgress progress = [](std::size_t index, std::size_t count) {
        if (index < count)
            std::fprintf(stderr, "page %zu of %zu\n", index + 1, count);
        else
            std::fprintf(stderr, "read %zu of %zu pages\n", count, count);
        std::fflush(stderr);
    };
    PdfPagesRead read = read_pdf_pages(bytes, reading.ocr ? &progress : nullptr);
    if (read.outcome == PdfPagesRead::Outcome::NeedsOcr) {
        return { std::nullopt,
            project::messages::could_not_open(file_name,
                std::string(formats::layout_messages::no_text_to_read) + " " + std::string(run_with_ocr)) };
    }
    if (read.outcome == PdfPagesRead::Outcome::Failed)
        return { std::nullopt, formats::layout_messages::could_not_open(file_name) };
    NativeEnvironment environment;
    script::IdMaker ids(environment);
    auto script = formats::read_pdf_script(read.pages, file_name, script::FormatId::Feature, ids);
    if (!script)
        return { std::nullopt, project::messages::could_not_open(file_name, script.error()) };
    return { with_empty_planning(script.value().document), {} };
}

}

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

    if (is_pdf(path)) {
        if (bytes->size() > project::max_file_bytes)
            return { std::nullopt, project::messages::could_not_open(file_name, project::messages::file_too_large) };
        return read_pdf(*bytes, file_name, pdf);
    }

    NativeEnvironment environment;
    script::IdMaker ids(environment);
    auto document = is_fountain(path)   ? import_fountain(*bytes, ids)
        : has_extension(path, ".fdx") ? formats::import_fdx(*bytes, script::FormatId::Feature, ids)
                                        : project::read_document_text(*bytes);
    if (!document)
        return { std::nullopt, project::messages::could_not_open(file_name, document.error()),
            project::messages::could_not_read(file_name, document.error()) };
    return { with_empty_planning(document.take()), {} };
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
        text = project::project_text(project);
    }
    if (!replace_file(std::string(path), text))
        return "quillane: could not write " + std::string(path) + "; nothing was changed.";
    return std::nullopt;
}

}
