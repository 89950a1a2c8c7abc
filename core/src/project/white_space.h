#pragma once

#include <string_view>

namespace quillane::project {

/// The text without the white space JavaScript's trim removes at both ends: blanks, tabs, line
/// breaks, the no-break and other Unicode spaces, and the byte order mark.
std::string_view trim_white_space(std::string_view utf8);

/// Whether the text holds nothing but that white space.
inline bool is_blank(std::string_view utf8)
{
    return trim_white_space(utf8).empty();
}

}
