#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillane::host {

/// 1 to 100 bytes of ASCII letters, digits, spaces, "-" and "_", without white space at either end.
bool is_valid_project_name(std::string_view name);

/// The file name stem of a project. Names that Windows reserves for devices (CON, PRN, AUX, NUL, COM0-9,
/// LPT0-9, in any case) get a "~" appended, so that every valid name has a file on every platform; the
/// "~" cannot occur in a name, so no two names share a stem.
std::string project_file_stem(std::string_view name);

/// The project name of a file name stem, or nothing when the stem belongs to no project.
std::optional<std::string> project_name_of_stem(std::string_view stem);

}
