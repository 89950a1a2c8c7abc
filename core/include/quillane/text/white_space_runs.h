#pragma once

#include <cstddef>
#include <string_view>

// Walking UTF-8 text by runs of white space (as `whitespace.h` defines it), without copying it.
namespace quillane::text {

/// Whether one character is white space; characters past U+FFFF never are.
bool is_white_space_character(char32_t);

/// The byte offset of the first character at or after `byte_offset` that is not white space.
std::size_t skip_white_space(std::string_view utf8, std::size_t byte_offset);

/// The number of runs of characters that are not white space.
std::size_t count_words(std::string_view utf8);

}
