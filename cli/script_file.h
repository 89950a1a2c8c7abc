#pragma once

#include <quillane/project/project.h>

#include <optional>
#include <string>
#include <string_view>

namespace quillane::cli {

/// A script file as read: a project file as it is, a Fountain script as a feature screenplay with
/// empty planning data; or the sentence that refuses it.
struct ScriptFile {
    project::Project project;
    std::optional<std::string> refusal;
};

/// A Fountain script: .fountain or .spmd.
bool is_fountain_file(std::string_view path);

/// A script file `read_script_file` reads: .fountain, .spmd or .quillane.
bool is_script_file(std::string_view path);

ScriptFile read_script_file(std::string_view path);

/// A file `script_file_text` writes: .fountain, .json (the document alone) or .quillane.
bool is_output_file(std::string_view path);

/// The project as the text of a file named like `path`.
std::string script_file_text(project::Project const&, std::string_view path);

}
