/*
 * Turns UTF-8 into the single-byte codes of a standard font. font_code decides for one character,
 * through win_ansi_code or, for a symbolic font, the width table; clean_text and encode_text apply
 * it to a whole string. Both substitute for what the font cannot encode, but clean_text returns
 * UTF-8 and encode_text returns codes.
 */
#include <quillane/pdf/text_encoding.h>

#include "pdf/pdf_syntax.h"
#include "pdf/standard_font_data.h"

#include <algorithm>

namespace quillane::pdf {

std::optional<std::uint8_t> win_ansi_code(char32_t character)
{
    // Printable ASCII and the upper half of Latin-1 keep their numbers: the common case needs no search.
    if ((character >= 0x20 && character < 0x7F) || (character >= 0xA0 && character <= 0xFF))
        return std::uint8_t(character);
    auto const* begin = detail::win_ansi_codes;
    auto const* end = begin + detail::win_ansi_code_count;
    auto const* found = std::lower_bound(begin, end, character,
        [](detail::UnicodeCode const& entry, char32_t key) { return entry.unicode < key; });
    // lower_bound gives the first entry not below the character, which may be a different
    // character.
    if (found == end || found->unicode != character)
        return std::nullopt;
    return found->code;
}

std::optional<std::uint8_t> font_code(StandardFont font, char32_t character)
{
    if (!is_symbolic(font))
        return win_ansi_code(character);
    // A symbolic font uses the character's number as its code. The range test must come first,
    // since the cast would turn 0x141 into 0x41.
    if (character > 0xFF || glyph_width(font, std::uint8_t(character)) == 0)
        return std::nullopt;
    return std::uint8_t(character);
}

std::string clean_text(StandardFont font, std::string_view utf8, char32_t replacement)
{
    std::string out;
    out.reserve(utf8.size());
    // U+20AC, for example, takes the three-byte branch and becomes E2 82 AC.
    auto append_utf8 = [&](char32_t c) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    };
    detail::for_each_code_point(utf8, [&](char32_t c) { append_utf8(font_code(font, c) ? c : replacement); });
    return out;
}

std::string encode_text(StandardFont font, std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    auto const replacement = char(detail::standard_font_data[static_cast<std::size_t>(font)].replacement_code);
    detail::for_each_code_point(utf8, [&](char32_t c) {
        auto const code = font_code(font, c);
        out += code ? char(*code) : replacement;
    });
    return out;
}

}
