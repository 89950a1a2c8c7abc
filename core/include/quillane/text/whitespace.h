#pragma once

#include <string>
#include <string_view>

// White space as the web's string functions know it: blanks, tabs, line breaks, no-break spaces and
// the other Unicode spaces, so that trimming here agrees with the interface.
namespace quillane::text {

bool is_white_space(char16_t);

/// The text without white space at either end.
std::string trim(std::string_view);

/// The text without white space at its start.
std::string trim_start(std::string_view);

/// Every run of white space replaced by one blank (the ends are left as they are).
std::string collapse_white_space(std::string_view);

/// True when the text holds nothing but white space.
bool is_blank(std::string_view);

}
