#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quillane::host {

/// The file names in `folder`, or nothing when it can't be listed, also when reading fails part-way:
/// half a list would pass for the whole one.
std::optional<std::vector<std::string>> folder_entry_names(std::filesystem::path const& folder);

}
