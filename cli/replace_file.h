#pragma once

#include <string>
#include <string_view>

namespace quillane::cli {

/// Writes `contents` to a unique temporary file beside `path`, flushes it to disk and renames it
/// over `path`, so a reader sees the old file or the new one, never half of one. False, with
/// nothing left behind, when any step fails.
bool replace_file(std::string const& path, std::string_view contents);

}
