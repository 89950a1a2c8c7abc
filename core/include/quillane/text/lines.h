#pragma once

#include <string_view>
#include <vector>

namespace quillane::text {

/// The text's lines, split at each "\n" (without it); an empty text is one empty line.
std::vector<std::string_view> lines_of(std::string_view text);

}
