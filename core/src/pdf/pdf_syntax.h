#pragma once

// The small pieces of PDF's file syntax that pages and documents both write.

#include <quillane/environment.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace quillane::pdf::detail {

/// A number in the shortest form that keeps `decimals` places: "12", "9.6", "-0.5"; not-a-number is 0.
void append_number(std::string& out, double value, int decimals = 3);

/// Bytes as a literal string "(…)", escaping what PDF's lexer would misread.
void append_literal_string(std::string& out, std::string_view bytes);

/// UTF-8 as a text string: a literal when it is printable ASCII, UTF-16BE with a byte-order mark otherwise.
void append_text_string(std::string& out, std::string_view utf8);

/// A PDF date in UTC, "D:YYYYMMDDHHmmSSZ", from milliseconds since the Unix epoch.
std::string pdf_date(std::int64_t milliseconds);

/// The zlib stream FlateDecode expects: a zlib header, the environment's raw deflate, then Adler-32.
Bytes zlib_compress(Environment& environment, std::span<const std::uint8_t> data);

/// Calls `each(code_point)` for each character of UTF-8 text; a broken sequence gives U+FFFD once.
template<typename Each>
void for_each_code_point(std::string_view utf8, Each&& each)
{
    auto const* bytes = reinterpret_cast<unsigned char const*>(utf8.data());
    std::size_t const size = utf8.size();
    std::size_t i = 0;
    while (i < size) {
        unsigned char const lead = bytes[i];
        if (lead < 0x80) {
            each(char32_t(lead));
            ++i;
            continue;
        }
        int length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead <= 0xDF ? 2 : 0;
        if (lead >= 0xF5)
            length = 0;
        char32_t code_point = lead & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
        int taken = 1;
        for (; length && taken < length; ++taken) {
            if (i + taken >= size || (bytes[i + taken] & 0xC0) != 0x80)
                break;
            code_point = (code_point << 6) | (bytes[i + taken] & 0x3F);
        }
        bool const valid = length && taken == length
            && !(length == 3 && (code_point < 0x800 || (code_point >= 0xD800 && code_point <= 0xDFFF)))
            && !(length == 4 && (code_point < 0x10000 || code_point > 0x10FFFF));
        each(valid ? code_point : char32_t(0xFFFD));
        i += valid ? taken : std::max(1, taken);
    }
}

}
