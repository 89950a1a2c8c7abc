#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillane::text {

/// White space as the web's string functions see it: blanks, tabs, line breaks and the Unicode spaces
/// (so a text trimmed here is trimmed the same in the interface).
bool is_white_space(char32_t value);

/// The byte offset of the first character at or after `byte_offset` that is not white space.
std::size_t skip_white_space(std::string_view utf8, std::size_t byte_offset);

/// The text without white space at either end.
std::string_view trim(std::string_view utf8);

/// The text with every run of white space made one blank (the ends are kept, as one blank each).
std::string collapse_white_space(std::string_view utf8);

/// The number of runs of characters that are not white space.
std::size_t count_words(std::string_view utf8);

}
