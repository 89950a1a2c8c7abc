#include "command.h"
#include "input_file.h"

#include <quillane/layout/pagination.h>
#include <quillane/layout/pagination_json.h>
#include <quillane/project/document_reader.h>
#include <quillane/project/limits.h>
#include <quillane/project/messages.h>
#include <quillane/project/project.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace quillane::cli {

namespace {

// The script of a project file or of a document's JSON, or the sentence that refuses it.
std::optional<script::DocumentPtr> read_script(char const* path, std::string const& file_name, std::string const& bytes)
{
    if (has_extension(path, ".quillane")) {
        auto project = project::read_project(bytes);
        if (!project) {
            std::fprintf(stderr, "%s\n", project::could_not_open(file_name, project.error()).c_str());
            return std::nullopt;
        }
        return project.value().document;
    }
    auto document = project::read_document_text(bytes);
    if (!document) {
        std::fprintf(stderr, "%s\n", project::messages::could_not_open(file_name, document.error()).c_str());
        return std::nullopt;
    }
    return document.value();
}

}

// Lays out a script and prints its page count and the number on each page, or with --json the
// whole pagination.
int run_paginate(std::span<char const* const> args)
{
    bool json = args.size() == 2 && args[1] == std::string_view("--json");
    if (args.size() != 1 && !json) {
        std::fprintf(stderr, "Usage: quillane paginate IN.quillane|IN.json [--json]\n");
        return 2;
    }
    if (!has_extension(args[0], ".quillane") && !has_extension(args[0], ".json")) {
        std::fprintf(stderr, "quillane paginate reads a .quillane project file or a .json script.\n");
        return 2;
    }
    std::string file_name = std::filesystem::path(args[0]).filename().string();
    auto bytes = read_head(args[0]);
    if (!bytes) {
        std::fprintf(stderr, "quillane: could not read %s.\n", args[0]);
        return 1;
    }
    auto document = read_script(args[0], file_name, *bytes);
    if (!document)
        return 1;
    auto pages = layout::paginate(*document);
    if (json) {
        std::printf("%s\n", layout::pagination_to_json(pages).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
        return 0;
    }
    std::size_t count = pages.pages.size();
    std::printf("%zu %s\n", count, count == 1 ? "page" : "pages");
    for (auto const& page : pages.pages)
        std::printf("%4zu  %s\n", page.index + 1, page.label.c_str());
    return 0;
}

}
