/*
 * Reads the input of the budget commands into one BudgetFile, whichever kind it is. Standard input
 * and .json files are parsed as a bare budget record, with no project and no scenes; other
 * readable files are opened as a project, whose scenes and budget are then taken out. Callers tell
 * the two apart by whether project holds a value.
 */
#include "budget_file.h"
#include "input_file.h"
#include "script_file.h"

#include <quillane/layout/pagination.h>
#include <quillane/production/production.h>
#include <quillane/project/limits.h>
#include <quillane/text/json_limits.h>

#include <cstdio>
#include <iostream>
#include <iterator>

namespace quillane::cli {

namespace {

std::optional<std::string> read_standard_input()
{
    std::string bytes;
    char buffer[65536];
    // The last read usually comes up short and fails, yet gcount still tells how many bytes
    // arrived. 70,000 bytes come as 65,536 and then 4,464, and the next read gives 0 and ends the
    // loop.
    while (std::cin.read(buffer, sizeof buffer) || std::cin.gcount() > 0) {
        bytes.append(buffer, static_cast<std::size_t>(std::cin.gcount()));
        // Checked after each block, so endless input is dropped at most one buffer past the limit.
        if (bytes.size() > project::max_file_bytes)
            return std::nullopt;
    }
    return bytes;
}

}

std::optional<BudgetFile> read_budget_file(std::string_view command, std::string_view path)
{
    if (path == "-" || has_extension(path, ".json")) {
        auto bytes = path == "-" ? read_standard_input() : read_head(path);
        if (!bytes || bytes->size() > project::max_file_bytes) {
            std::fprintf(stderr, "Could not read %.*s.\n", static_cast<int>(path.size()), path.data());
            return std::nullopt;
        }
        auto value = text::parse_json(*bytes);
        if (!value) {
            std::fprintf(stderr, "%.*s is not a budget: it isn't JSON.\n", static_cast<int>(path.size()), path.data());
            return std::nullopt;
        }
        return BudgetFile { std::nullopt, {}, production::read_budget(std::move(*value)) };
    }
    if (!reads_script_file(path)) {
        std::fprintf(stderr, "quillane %.*s reads a project (.quillane), or a budget record as .json or - for standard input.\n",
            static_cast<int>(command.size()), command.data());
        return std::nullopt;
    }
    auto opened = read_script_file(path);
    if (!opened.project) {
        std::fprintf(stderr, "%s\n", opened.refusal.c_str());
        return std::nullopt;
    }
    auto scenes = production::scene_list(*opened.project->document, layout::paginate(opened.project->document));
    // A copy, taken before the project is moved from on the next line. The project keeps its own
    // budget, and a change to one doesn't reach the other.
    text::OrderedJson budget = opened.project->budget;
    return BudgetFile { std::move(opened.project), std::move(scenes), std::move(budget) };
}

}
