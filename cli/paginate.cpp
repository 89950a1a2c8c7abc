/*
 * Lays out one script and prints the result on stdout as text or JSON. The arguments are checked
 * first, then the kind of file, so a wrong call ends with exit code 2 before the script is read. A
 * script that can't be read ends with its refusal on stderr and exit code 1.
 */
#include "command.h"
#include "script_file.h"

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

// Lays out a script and prints its page count and the number on each page, or with --json the
// whole pagination.
int run_paginate(std::span<char const* const> args)
{
    // The flag counts only in second place; the string_view makes == compare the text, not the
    // pointers.
    bool json = args.size() == 2 && args[1] == std::string_view("--json");
    if (args.size() != 1 && !json) {
        std::fprintf(stderr, "Usage: quillane paginate IN [--json]\n");
        return 2;
    }
    if (!reads_script_file(args[0])) {
        std::fprintf(stderr, "quillane paginate reads .quillane, .json, .fountain, .spmd, .fdx or .pdf.\n");
        return 2;
    }
    auto opened = read_script_file(args[0]);
    if (!opened.project) {
        std::fprintf(stderr, "%s\n", opened.refusal.c_str());
        return 1;
    }
    auto pages = layout::paginate(opened.project->document);
    if (json) {
        std::printf("%s\n", layout::pagination_json_text(pages).c_str());
        return 0;
    }
    std::size_t count = pages.pages.size();
    std::printf("%zu %s\n", count, count == 1 ? "page" : "pages");
    // The first column counts the pages from 1, while the label beside it is the number the page
    // carries.
    for (auto const& page : pages.pages)
        std::printf("%4zu  %s\n", page.index + 1, page.label.c_str());
    return 0;
}

}
