/*
 * Turns the bytes of a file into UTF-8 text. decode_text goes by a UTF-16 byte-order mark if there
 * is one, otherwise tries UTF-8, and falls back to Windows-1252 when too many characters had to be
 * replaced. Malformed input does not cause a failure; it turns into U+FFFD.
 */
#include <quillane/formats/import.h>
#include <quillane/text/code_point.h>

#include <array>

namespace quillane::formats {

namespace {

constexpr char32_t replacement = 0xFFFD;

// Windows-1252's bytes 0x80 to 0x9F; the five it leaves undefined keep their C1 code points, as
// browsers decode them.
constexpr std::array<char32_t, 32> windows_1252_high = { 0x20AC, 0x81, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020,
    0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D, 0x017D, 0x8F, 0x90, 0x2018, 0x2019, 0x201C, 0x201D,
    0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D, 0x017E, 0x0178 };

std::string utf16_text(std::span<std::uint8_t const> bytes, bool little_endian)
{
    std::string out;
    out.reserve(bytes.size());
    std::size_t units = bytes.size() / 2;
    auto unit_at = [&](std::size_t i) -> char16_t {
        std::uint8_t a = bytes[2 * i];
        std::uint8_t b = bytes[2 * i + 1];
        return static_cast<char16_t>(little_endian ? (b << 8 | a) : (a << 8 | b));
    };
    for (std::size_t i = 0; i < units; ++i) {
        char16_t unit = unit_at(i);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units) {
            char16_t low = unit_at(i + 1);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // Joins a surrogate pair into one code point: D83D and DE00 give 0x10000 + 0xF400
                // + 0x200 = 0x1F600.
                text::append_utf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(low) - 0xDC00));
                ++i;
                continue;
            }
        }
        // A surrogate without its partner is not a character and can't be written as UTF-8.
        text::append_utf8(out, unit >= 0xD800 && unit <= 0xDFFF ? replacement : char32_t(unit));
    }
    // An odd last byte is half a unit.
    if (bytes.size() % 2 == 1)
        text::append_utf8(out, replacement);
    return out;
}

}

std::string utf8_with_replacements(std::string_view bytes, std::size_t* replacements)
{
    std::string out;
    out.reserve(bytes.size());
    std::size_t count = 0;
    std::size_t at = 0;
    while (at < bytes.size()) {
        // ASCII runs are copied as they are: most of a script is ASCII.
        std::size_t run = at;
        while (run < bytes.size() && static_cast<unsigned char>(bytes[run]) < 0x80)
            ++run;
        out.append(bytes.substr(at, run - at));
        at = run;
        if (at == bytes.size())
            break;
        text::CodePoint point = text::decode_utf8(bytes, at);
        char32_t value = point.valid ? point.value : replacement;
        // A U+FFFD already in the input is counted as well.
        if (value == replacement)
            ++count;
        text::append_utf8(out, value);
        // The loop ends only if byte_length is at least 1 for invalid sequences too.
        at += point.byte_length;
    }
    if (replacements)
        *replacements = count;
    return out;
}

std::string decode_text(std::span<std::uint8_t const> bytes)
{
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE)
        return utf16_text(bytes.subspan(2), true);
    if (bytes.size() >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF)
        return utf16_text(bytes.subspan(2), false);
    std::string_view raw(reinterpret_cast<char const*>(bytes.data()), bytes.size());
    std::size_t replacements = 0;
    std::string text = utf8_with_replacements(raw, &replacements);
    // Up to three replacements pass as slight damage in UTF-8 text. With more, the original bytes
    // are decoded again as Windows-1252.
    if (replacements > 3) {
        std::string out;
        out.reserve(bytes.size() + bytes.size() / 2);
        // Outside 0x80 to 0x9F a byte equals its code point, so 0xE9 is U+00E9, while 0x93 is
        // looked up at position 19 and gives U+201C.
        for (std::uint8_t byte : bytes)
            text::append_utf8(out, byte >= 0x80 && byte < 0xA0 ? windows_1252_high[byte - 0x80] : char32_t(byte));
        return out;
    }
    if (text.starts_with("\xEF\xBB\xBF"))
        text.erase(0, 3);
    return text;
}

}
