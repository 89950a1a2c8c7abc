#include "folder_listing.h"

namespace quillane::host {

std::optional<std::vector<std::string>> folder_entry_names(std::filesystem::path const& folder)
{
    std::error_code error;
    std::filesystem::directory_iterator entry(folder, error);
    std::vector<std::string> names;
    // The error_code forms throughout: the iterator's ++ throws when a read fails half-way.
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error))
        names.push_back(entry->path().filename().string());
    if (error)
        return std::nullopt;
    return names;
}

}
