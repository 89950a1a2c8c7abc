#pragma once

#include <quillane/text/code_point.h>

#include <cstddef>
#include <string_view>

// Reading laid-out text a character at a time: how many UTF-16 code units it counts for on a line,
// and whether it is white space as the web's \s sees it.
namespace quillane::layout {

inline bool is_blank_character(char32_t c)
{
    switch (c) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20:
    case 0xA0: case 0x1680: case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000: case 0xFEFF:
        return true;
    default:
        return c >= 0x2000 && c <= 0x200A;
    }
}

struct Character {
    char32_t value;
    std::size_t bytes;
    /// 2 past U+FFFF, else 1 (a byte that isn't UTF-8 counts one).
    std::size_t units;
    bool blank;
};

// ASCII first: this runs over every character of every block.
inline Character read_character(std::string_view text, std::size_t at)
{
    auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x80)
        return { byte, 1, 1, byte == ' ' || (byte >= 0x09 && byte <= 0x0D) };
    text::CodePoint cp = text::decode_utf8(text, at);
    bool wide = cp.valid && cp.value >= 0x10000;
    return { cp.value, cp.byte_length, wide ? 2u : 1u, cp.valid && is_blank_character(cp.value) };
}

/// The text without white space at either end.
inline std::string_view trim_blanks(std::string_view text)
{
    std::size_t start = 0;
    while (start < text.size()) {
        Character c = read_character(text, start);
        if (!c.blank)
            break;
        start += c.bytes;
    }
    std::size_t end = start;
    for (std::size_t at = start; at < text.size();) {
        Character c = read_character(text, at);
        at += c.bytes;
        if (!c.blank)
            end = at;
    }
    return text.substr(start, end - start);
}

}
