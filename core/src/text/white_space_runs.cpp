/*
 * Skips white space and counts words in UTF-8, using the white space test for single UTF-16 units
 * on whole code points.
 */
#include <quillane/text/code_point.h>
#include <quillane/text/white_space_runs.h>
#include <quillane/text/whitespace.h>

namespace quillane::text {

bool is_white_space_character(char32_t value)
{
    // The range is checked before the cast, which would otherwise cut U+10020 down to 0x0020, a
    // space.
    return value <= 0xFFFF && is_white_space(static_cast<char16_t>(value));
}

std::size_t skip_white_space(std::string_view utf8, std::size_t byte_offset)
{
    while (byte_offset < utf8.size()) {
        CodePoint cp = decode_utf8(utf8, byte_offset);
        if (!is_white_space_character(cp.value))
            break;
        byte_offset += cp.byte_length;
    }
    return byte_offset;
}

std::size_t count_words(std::string_view utf8)
{
    std::size_t words = 0;
    bool in_word = false;
    for (std::size_t i = 0; i < utf8.size();) {
        CodePoint cp = decode_utf8(utf8, i);
        bool space = is_white_space_character(cp.value);
        // Counts the step from white space, or the start, into a word: " a  b" gives 2.
        if (!space && !in_word)
            ++words;
        in_word = !space;
        i += cp.byte_length;
    }
    return words;
}

}
