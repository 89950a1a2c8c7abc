#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillane::cli {

/// Whether a path names a file of that kind: it ends with the extension and has a name before it.
bool has_extension(std::string_view path, std::string_view extension);

/// The start of a script file: at most one byte past the largest file the readers take, so a file
/// that is too large is refused without reading it all. Nothing when it can't be read.
std::optional<std::string> read_head(std::string_view path);

}
