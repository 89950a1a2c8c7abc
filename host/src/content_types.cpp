/*
 * Finds a media type by taking the text after a path's last dot, lowering it and searching a fixed
 * table from the top.
 */
#include "content_types.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace quillane::host {

namespace {

// Extensions stand in lower case without the dot, as the lookup compares them. The array size must
// change with the rows: too small does not compile, too large leaves empty pairs at the end, which
// a path ending in a dot would match.
constexpr std::array<std::pair<std::string_view, std::string_view>, 33> types {{
    {"html", "text/html"},
    {"htm", "text/html"},
    {"js", "text/javascript"},
    {"mjs", "text/javascript"},
    {"css", "text/css"},
    {"json", "application/json"},
    {"map", "application/json"},
    {"webmanifest", "application/manifest+json"},
    {"wasm", "application/wasm"},
    {"svg", "image/svg+xml"},
    {"png", "image/png"},
    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},
    {"gif", "image/gif"},
    {"webp", "image/webp"},
    {"avif", "image/avif"},
    {"ico", "image/x-icon"},
    {"woff", "font/woff"},
    {"woff2", "font/woff2"},
    {"ttf", "font/ttf"},
    {"otf", "font/otf"},
    {"txt", "text/plain"},
    {"aff", "text/plain"},
    {"dic", "text/plain"},
    {"xml", "application/xml"},
    {"pdf", "application/pdf"},
    {"mp3", "audio/mpeg"},
    {"wav", "audio/wav"},
    {"ogg", "audio/ogg"},
    {"mp4", "video/mp4"},
    {"webm", "video/webm"},
    {"gz", "application/gzip"},
    {"icc", "application/vnd.iccprofile"},
}};

}

std::string_view content_type_for(std::string_view path)
{
    auto slash = path.rfind('/');
    auto dot = path.rfind('.');
    // A dot before the last slash belongs to a folder, so "v1.2/readme" has no extension.
    // "a.tar.gz" goes by "gz".
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return "application/octet-stream";
    std::string extension(path.substr(dot + 1));
    std::transform(extension.begin(), extension.end(), extension.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (auto const& [known, type] : types) {
        if (known == extension)
            return type;
    }
    return "application/octet-stream";
}

}
