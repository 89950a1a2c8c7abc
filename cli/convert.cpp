#include "command.h"
#include "replace_file.h"

#include "native_environment.h"

#include <quillane/formats/fdx_reader.h>
#include <quillane/formats/fdx_writer.h>
#include <quillane/project/limits.h>
#include <quillane/project/project.h>
#include <quillane/script/document_json.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace quillane::cli {

namespace {

bool ends_with(std::string_view text, std::string_view tail)
{
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// At most one byte past the limit: enough for the reader to refuse a file that is too large
// without holding all of it.
std::optional<std::string> read_head(char const* path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::string bytes(project::max_file_bytes + 1, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (file.bad())
        return std::nullopt;
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    return bytes;
}

}

// Reads a project file or a Final Draft file and writes its script document as JSON (OUT ending
// ".json"), as a clean project file (".quillane") or as Final Draft (".fdx"). Nothing is written when
// the input is refused or the document can't be written in the chosen form.
int run_convert(std::span<char const* const> args)
{
    if (args.size() != 2) {
        std::fprintf(stderr, "Usage: quillane convert IN.quillane|IN.fdx OUT.json|OUT.quillane|OUT.fdx\n");
        return 2;
    }
    std::string_view in = args[0];
    std::string_view out = args[1];
    bool from_fdx = ends_with(in, ".fdx");
    bool to_document = ends_with(out, ".json");
    bool to_fdx = ends_with(out, ".fdx");
    if (!(from_fdx || ends_with(in, ".quillane")) || !(to_document || to_fdx || ends_with(out, ".quillane"))) {
        std::fprintf(stderr, "quillane convert reads a .quillane project file or a .fdx file and writes .json, .quillane or .fdx.\n");
        return 2;
    }
    std::string file_name = std::filesystem::path(in).filename().string();
    auto bytes = read_head(args[0]);
    if (!bytes) {
        std::fprintf(stderr, "quillane: could not read %s.\n", args[0]);
        return 1;
    }
    project::Project opened;
    if (from_fdx) {
        NativeEnvironment environment;
        script::IdMaker ids(environment);
        auto document = formats::import_fdx(*bytes, script::FormatId::Feature, ids);
        if (!document) {
            std::fprintf(stderr, "Could not read %s: %s\n", file_name.c_str(), document.error().c_str());
            return 1;
        }
        opened.document = document.value();
        opened.production = project::empty_production_record();
        opened.budget = project::empty_budget_record();
    } else {
        auto project = project::read_project(*bytes);
        if (!project) {
            std::fprintf(stderr, "%s\n", project::could_not_open(file_name, project.error()).c_str());
            return 1;
        }
        opened = project.take();
    }
    std::string text;
    if (to_fdx) {
        auto fdx = formats::write_fdx(*opened.document);
        if (!fdx) {
            std::fprintf(stderr, "%s\n", fdx.error().c_str());
            return 1;
        }
        text = fdx.value();
    } else {
        text = to_document ? script::document_json_text(*opened.document) : project::project_text(opened);
    }
    if (!replace_file(std::string(out), text)) {
        std::fprintf(stderr, "quillane: could not write %s; nothing was changed.\n", args[1]);
        return 1;
    }
    return 0;
}

}
