#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillane::text {

/// One character read from UTF-8. A byte that does not start a valid sequence reads as U+FFFD and
/// takes one byte, as the UTF-16 helpers count it.
struct CodePoint {
    char32_t value;
    std::size_t byte_length;
    bool valid;
};

/// The character that starts at `byte_offset` (which must lie inside the text).
CodePoint decode_utf8(std::string_view utf8, std::size_t byte_offset);

/// The byte offset where the character ending just before `byte_offset` starts (0 at the start).
std::size_t previous_code_point_offset(std::string_view utf8, std::size_t byte_offset);

void append_utf8(std::string& out, char32_t value);

}
