/*
 * Decodes UTF-8 one code point at a time, steps backwards through it, and encodes code points
 * again. Malformed input never stops a walk: each bad byte counts as one replacement character of
 * length 1, in both directions.
 */
#include <quillane/text/code_point.h>

namespace quillane::text {

namespace {

bool is_continuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

}

// The offset must lie inside the text, because the first byte is read unchecked.
CodePoint decode_utf8(std::string_view utf8, std::size_t byte_offset)
{
    constexpr CodePoint invalid { U'\uFFFD', 1, false };
    auto byte_at = [&](std::size_t i) { return static_cast<unsigned char>(utf8[byte_offset + i]); };
    unsigned char lead = byte_at(0);
    if (lead < 0x80)
        return { lead, 1, true };
    std::size_t length;
    char32_t value;
    // The lowest value that needs this many bytes; C0 80 decodes to 0, below 0x80, and is refused
    // as overlong.
    char32_t smallest;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
        smallest = 0x10000;
    } else {
        // The byte is a continuation without a lead, or a lead that UTF-8 does not have.
        return invalid;
    }
    if (byte_offset + length > utf8.size())
        return invalid;
    for (std::size_t i = 1; i < length; ++i) {
        if (!is_continuation(byte_at(i)))
            return invalid;
        // Each continuation byte adds six bits: E2 82 AC grows from 0x2 to 0x82 to 0x20AC.
        value = (value << 6) | (byte_at(i) & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return invalid;
    return { value, length, true };
}

std::size_t previous_code_point_offset(std::string_view utf8, std::size_t byte_offset)
{
    if (byte_offset == 0)
        return 0;
    // Step back over at most three continuation bytes, then check that the lead really spans them.
    std::size_t start = byte_offset - 1;
    std::size_t steps = 0;
    while (start > 0 && steps < 3 && is_continuation(static_cast<unsigned char>(utf8[start]))) {
        --start;
        ++steps;
    }
    CodePoint candidate = decode_utf8(utf8, start);
    if (candidate.valid && start + candidate.byte_length == byte_offset)
        return start;
    // Falls back to a single byte, matching the forward decoder. After "a" and a stray 80,
    // stepping back from 2 finds the "a", which ends at 1 rather than 2, so the answer is 1.
    return byte_offset - 1;
}

// Surrogates and values past the Unicode range are written as U+FFFD, so the bytes added are
// well-formed UTF-8. U+00E9 becomes C3 A9.
void append_utf8(std::string& out, char32_t value)
{
    if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        value = 0xFFFD;
    if (value < 0x80) {
        out.push_back(static_cast<char>(value));
    } else if (value < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (value >> 6)));
        out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
    } else if (value < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (value >> 12)));
        out.push_back(static_cast<char>(0x80 | ((value >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (value >> 18)));
        out.push_back(static_cast<char>(0x80 | ((value >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((value >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
    }
}

}
