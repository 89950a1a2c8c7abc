#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quillane::host {

/// Replaces `target` with `bytes` in one step: a temporary file of a name of its own in the same folder
/// (`temporary_prefix` + random + ".tmp"), written, flushed to the disk, renamed over `target`, and the
/// folder flushed too. A crash at any moment leaves either the old file or the new one, whole. On failure
/// the temporary file is removed and `target` is untouched.
bool replace_file(std::filesystem::path const& target, std::string_view temporary_prefix, std::string_view bytes);

/// Whether `file_name` is a temporary file that `replace_file` made with `temporary_prefix`.
bool is_temporary_file(std::string_view file_name, std::string_view temporary_prefix);

/// Appends the whole of `file` to `bytes`; false when opening or reading fails.
bool read_whole_file(std::filesystem::path const& file, std::string& bytes);

}
