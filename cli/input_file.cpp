/*
 * Judges a file by the end of its name and reads its leading bytes, up to a cap, into memory.
 */
#include "input_file.h"

#include <quillane/project/limits.h>

#include <algorithm>
#include <fstream>

namespace quillane::cli {

bool has_extension(std::string_view path, std::string_view extension)
{
    // Case counts: "a.PDF" doesn't have the extension ".pdf".
    return path.size() > extension.size() && path.ends_with(extension);
}

std::optional<std::string> read_head(std::string_view path)
{
    std::ifstream file { std::string(path), std::ios::binary | std::ios::ate };
    if (!file)
        return std::nullopt;
    // Sized by the file, not the limit: filling 64 MiB first would cost more than most conversions.
    auto size = static_cast<std::size_t>(std::max<std::streamoff>(file.tellg(), 0));
    file.seekg(0);
    std::string bytes(std::min(size, project::max_file_bytes) + 1, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The buffer is a byte longer than the file, so a normal read ends at end of file and sets
    // failbit; only badbit means a real error.
    if (file.bad())
        return std::nullopt;
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    return bytes;
}

}
