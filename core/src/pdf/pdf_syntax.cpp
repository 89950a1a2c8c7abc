/*
 * Writes the basic tokens of PDF syntax: numbers, strings, dates and zlib streams. The append
 * functions add to the end of the caller's string and put no separator after the token, so spacing
 * is up to the caller. Text strings fall back on literal strings when they are plain ASCII. Apart
 * from the deflate step, which the environment supplies, the results depend on the arguments
 * alone.
 */
#include "pdf/pdf_syntax.h"

#include <cmath>
#include <cstdio>

namespace quillane::pdf::detail {

void append_number(std::string& out, double value, int decimals)
{
    if (!std::isfinite(value))
        value = 0;
    std::int64_t scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    // Whole numbers of the last place: exact, the same on every machine, and free of the locale.
    std::int64_t scaled = std::llround(value * double(scale));
    // The sign is taken after rounding, so -0.0001 at three places gives 0 and not -0.
    if (scaled < 0) {
        out += '-';
        scaled = -scaled;
    }
    out += std::to_string(scaled / scale);
    std::int64_t fraction = scaled % scale;
    if (fraction == 0)
        return;
    // For 2.05 at three places, scaled is 2050 and the fraction 50. Dropping the last zero leaves
    // 5 with two places, so one zero is padded in front: 2.05.
    int places = decimals;
    while (fraction % 10 == 0) {
        fraction /= 10;
        --places;
    }
    std::string digits = std::to_string(fraction);
    out += '.';
    out.append(std::size_t(places) - digits.size(), '0');
    out += digits;
}

void append_literal_string(std::string& out, std::string_view bytes)
{
    out += '(';
    for (char const byte : bytes) {
        auto const value = static_cast<unsigned char>(byte);
        if (byte == '(' || byte == ')' || byte == '\\') {
            out += '\\';
            out += byte;
        } else if (value < 0x20 || value > 0x7E) {
            char escape[5];
            // Always three octal digits, so that a digit following in the text is not read as part
            // of the escape. With the backslash and the final null this fills the five chars
            // exactly.
            std::snprintf(escape, sizeof escape, "\\%03o", value);
            out += escape;
        } else {
            out += byte;
        }
    }
    out += ')';
}

void append_text_string(std::string& out, std::string_view utf8)
{
    bool printable_ascii = true;
    for (char const byte : utf8)
        printable_ascii = printable_ascii && byte >= 0x20 && byte <= 0x7E;
    if (printable_ascii) {
        append_literal_string(out, utf8);
        return;
    }
    static char const hex[] = "0123456789ABCDEF";
    auto append_unit = [&](unsigned unit) {
        for (int shift = 12; shift >= 0; shift -= 4)
            out += hex[(unit >> shift) & 0xF];
    };
    out += "<FEFF";
    for_each_code_point(utf8, [&](char32_t code_point) {
        if (code_point >= 0x10000) {
            // A surrogate pair carries the 20 bits left after the subtraction, ten in each half:
            // U+1F600 leaves 0xF600 and becomes D83D DE00.
            code_point -= 0x10000;
            append_unit(0xD800 + (code_point >> 10));
            append_unit(0xDC00 + (code_point & 0x3FF));
        } else {
            append_unit(code_point);
        }
    });
    out += '>';
}

std::string pdf_date(std::int64_t milliseconds)
{
    // Division truncates toward zero, so negative times need one less to round down. For -1 ms,
    // seconds is -1, days is -1 and of_day is 86399: 23:59:59 on 31 December 1969.
    std::int64_t seconds = milliseconds / 1000 - (milliseconds % 1000 < 0 ? 1 : 0);
    std::int64_t days = seconds / 86400 - (seconds % 86400 < 0 ? 1 : 0);
    std::int64_t const of_day = seconds - days * 86400;
    // Days to a civil date in the proleptic Gregorian calendar (Howard Hinnant's days_from_civil, reversed).
    days += 719468;
    std::int64_t const era = (days >= 0 ? days : days - 146096) / 146097;
    std::int64_t const day_of_era = days - era * 146097;
    std::int64_t const year_of_era = (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    std::int64_t const day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    // Months count from March here, which puts the leap day at the end of the year. January and
    // February therefore belong to the next calendar year, added below.
    std::int64_t const shifted_month = (5 * day_of_year + 2) / 153;
    std::int64_t const day = day_of_year - (153 * shifted_month + 2) / 5 + 1;
    std::int64_t const month = shifted_month < 10 ? shifted_month + 3 : shifted_month - 9;
    std::int64_t year = year_of_era + era * 400 + (month <= 2 ? 1 : 0);
    // PDF dates have four-digit years.
    year = std::clamp<std::int64_t>(year, 0, 9999);
    char text[32];
    std::snprintf(text, sizeof text, "D:%04d%02d%02d%02d%02d%02dZ", int(year), int(month), int(day),
        int(of_day / 3600), int(of_day / 60 % 60), int(of_day % 60));
    return text;
}

Bytes zlib_compress(Environment& environment, std::span<const std::uint8_t> data)
{
    // RFC 1950: deflate with a 32 KiB window, no preset dictionary; the check bits make 0x789C divisible by 31.
    Bytes out { 0x78, 0x9C };
    Bytes const deflated = environment.deflate(data);
    out.insert(out.end(), deflated.begin(), deflated.end());
    // Adler-32 is taken over the uncompressed data. Its first sum starts at 1, so empty data gives
    // a check value of 1.
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    std::size_t i = 0;
    while (i < data.size()) {
        // 5552 bytes is the longest run whose sums cannot overflow before the modulo.
        std::size_t const end = std::min(data.size(), i + 5552);
        for (; i < end; ++i) {
            a += data[i];
            b += a;
        }
        a %= 65521;
        b %= 65521;
    }
    std::uint32_t const adler = (b << 16) | a;
    // The check value is stored with its most significant byte first.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(std::uint8_t(adler >> shift));
    return out;
}

}
