/*
 * Translates between positions in UTF-8 bytes and in UTF-16 units, and converts text between the
 * two encodings. Whatever reads UTF-8 here steps through decode, so lengths, offsets and converted
 * text agree even on malformed input, where a broken byte counts as one byte and one unit. The
 * slicing functions build on byte_offset and return views into the caller's text.
 */
#include <quillane/text/utf16.h>

#include <cstdint>

namespace quillane::text {

namespace {

struct Character {
    char32_t code_point;
    std::size_t bytes;
    std::size_t utf16_units;
};

constexpr char32_t replacement = 0xFFFD;

bool is_continuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// Strict decoding: overlong forms, encoded surrogates and values past U+10FFFF are each read as one
// broken byte, so that every byte offset we hand out lies on a boundary the writer also sees.
Character decode(std::string_view text, std::size_t at)
{
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    unsigned char lead = byte(0);
    if (lead < 0x80)
        return { lead, 1, 1 };
    std::size_t length = 0;
    char32_t value = 0;
    // C0 and C1 could only begin overlong forms and F5 upwards would pass U+10FFFF, so these leads
    // fall through to the replacement, as does a stray continuation byte.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
    } else {
        return { replacement, 1, 1 };
    }
    // A sequence cut off by the end of the text consumes only its lead; the bytes left over are
    // then decoded on their own.
    if (at + length > text.size())
        return { replacement, 1, 1 };
    for (std::size_t i = 1; i < length; ++i) {
        if (!is_continuation(byte(i)))
            return { replacement, 1, 1 };
        value = (value << 6) | (byte(i) & 0x3F);
    }
    // The shortest form is required: E0 80 80 adds up to 0, below 0x800, and is refused. F4 90 80
    // 80 gives 0x110000 and fails the upper bound instead.
    bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
    bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    if (overlong || surrogate || value > 0x10FFFF)
        return { replacement, 1, 1 };
    return { value, length, value >= 0x10000 ? std::size_t { 2 } : std::size_t { 1 } };
}

// Expects a value up to 0x10FFFF that is not a surrogate, which to_utf8 ensures. U+20AC takes the
// three-byte branch and becomes E2 82 AC.
void append_utf8(std::string& out, char32_t value)
{
    if (value < 0x80) {
        out += static_cast<char>(value);
    } else if (value < 0x800) {
        out += static_cast<char>(0xC0 | (value >> 6));
        out += static_cast<char>(0x80 | (value & 0x3F));
    } else if (value < 0x10000) {
        out += static_cast<char>(0xE0 | (value >> 12));
        out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (value & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (value >> 18));
        out += static_cast<char>(0x80 | ((value >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (value & 0x3F));
    }
}

}

std::size_t utf16_length(std::string_view utf8)
{
    std::size_t units = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        Character character = decode(utf8, at);
        at += character.bytes;
        units += character.utf16_units;
    }
    return units;
}

// An offset inside a surrogate pair rounds down to the start of its character, and one past the
// end gives the size. For "a" followed by U+1F600, offset 2 gives byte 1 and offset 3 gives byte
// 5.
std::size_t byte_offset(std::string_view utf8, std::size_t utf16_offset)
{
    std::size_t units = 0;
    std::size_t at = 0;
    while (at < utf8.size()) {
        Character character = decode(utf8, at);
        if (units + character.utf16_units > utf16_offset)
            break;
        units += character.utf16_units;
        at += character.bytes;
    }
    return at;
}

// Rounds down in the same way: a byte offset in the middle of a character counts only the units
// before it.
std::size_t utf16_offset(std::string_view utf8, std::size_t byte_offset)
{
    std::size_t units = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        Character character = decode(utf8, at);
        if (at + character.bytes > byte_offset)
            break;
        at += character.bytes;
        units += character.utf16_units;
    }
    return units;
}

std::string_view utf16_slice(std::string_view utf8, std::size_t utf16_start, std::size_t utf16_end)
{
    std::size_t from = byte_offset(utf8, utf16_start);
    std::size_t to = byte_offset(utf8, utf16_end);
    // A reversed range gives an empty view. byte_offset never exceeds the size, so substr cannot
    // throw.
    if (to <= from)
        return utf8.substr(from, 0);
    return utf8.substr(from, to - from);
}

std::string_view cut_utf16(std::string_view utf8, std::size_t max_utf16)
{
    return utf8.substr(0, byte_offset(utf8, max_utf16));
}

std::u16string to_utf16(std::string_view utf8)
{
    std::u16string out;
    // Enough for the whole result, since no character has more UTF-16 units than UTF-8 bytes.
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        Character character = decode(utf8, at);
        at += character.bytes;
        if (character.code_point >= 0x10000) {
            // Splits the 20 bits left after the subtraction: U+1F600 leaves 0xF600, whose halves
            // 0x3D and 0x200 give D83D DE00.
            char32_t value = character.code_point - 0x10000;
            out += static_cast<char16_t>(0xD800 + (value >> 10));
            out += static_cast<char16_t>(0xDC00 + (value & 0x3FF));
        } else {
            out += static_cast<char16_t>(character.code_point);
        }
    }
    return out;
}

std::string to_utf8(std::u16string_view utf16)
{
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t unit = utf16[i];
        // A high surrogate counts only with a low one right after it; either half alone becomes
        // U+FFFD below.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            append_utf8(out, 0x10000 + ((unit - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            append_utf8(out, replacement);
        } else {
            append_utf8(out, unit);
        }
    }
    return out;
}

}
