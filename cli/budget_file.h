#pragma once

#include <quillane/production/scene_list.h>
#include <quillane/project/project.h>

#include <optional>
#include <string>
#include <string_view>

namespace quillane::cli {

/// What the budget commands read: a project with its script and records, or a bare budget record
/// (a .json file, or "-" for standard input), which has no script, board or people.
struct BudgetFile {
    std::optional<project::Project> project;
    production::SceneList scenes;
    text::OrderedJson budget;
};

/// Reads IN for `command`; prints why not and answers nothing when it can't.
std::optional<BudgetFile> read_budget_file(std::string_view command, std::string_view path);

}
