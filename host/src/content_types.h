#pragma once

#include <string_view>

namespace quillane::host {

/// The media type an asset is served with, by its file extension (application/octet-stream if unknown).
std::string_view content_type_for(std::string_view path);

}
