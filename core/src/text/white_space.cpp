/*
 * Finds, trims, collapses and counts around white space in UTF-8, decoding one code point at a
 * time and asking is_white_space about each. Nothing is converted: trim returns a view into its
 * argument, and collapse_white_space copies other characters byte for byte. The forward loops
 * advance by the decoded byte_length, so they depend on it being above zero.
 */
#include <quillane/text/code_point.h>
#include <quillane/text/white_space.h>

namespace quillane::text {

bool is_white_space(char32_t value)
{
    switch (value) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20:
    case 0xA0: case 0x1680: case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000: case 0xFEFF:
        return true;
    default:
        return value >= 0x2000 && value <= 0x200A;
    }
}

std::size_t skip_white_space(std::string_view utf8, std::size_t byte_offset)
{
    while (byte_offset < utf8.size()) {
        CodePoint cp = decode_utf8(utf8, byte_offset);
        if (!is_white_space(cp.value))
            break;
        byte_offset += cp.byte_length;
    }
    return byte_offset;
}

std::string_view trim(std::string_view utf8)
{
    std::size_t start = skip_white_space(utf8, 0);
    std::size_t end = utf8.size();
    // Stops at the first character kept, so text that is all white space gives an empty view.
    while (end > start) {
        std::size_t before = previous_code_point_offset(utf8, end);
        if (!is_white_space(decode_utf8(utf8, before).value))
            break;
        end = before;
    }
    return utf8.substr(start, end - start);
}

std::string collapse_white_space(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    bool in_space = false;
    for (std::size_t i = 0; i < utf8.size();) {
        CodePoint cp = decode_utf8(utf8, i);
        if (is_white_space(cp.value)) {
            // Only the first character of a run writes a space, whatever kind it was. Runs at the
            // ends are kept as one space too: "\n a\t\tb " becomes " a b ".
            if (!in_space)
                out.push_back(' ');
            in_space = true;
        } else {
            out.append(utf8.substr(i, cp.byte_length));
            in_space = false;
        }
        i += cp.byte_length;
    }
    return out;
}

std::size_t count_words(std::string_view utf8)
{
    std::size_t words = 0;
    bool in_word = false;
    for (std::size_t i = 0; i < utf8.size();) {
        CodePoint cp = decode_utf8(utf8, i);
        bool space = is_white_space(cp.value);
        // A word is counted where it begins, so the last one needs no space after it.
        if (!space && !in_word)
            ++words;
        in_word = !space;
        i += cp.byte_length;
    }
    return words;
}

}
