/*
 * Changes the case of UTF-8 text one code point at a time. Both directions share map_case and
 * differ only in the table of multi-character mappings and the one-to-one function they hand it.
 * The table is asked first, and the one-to-one function serves whatever it lacks.
 */
#include "text/unicode_tables.h"

#include <quillane/text/character_class.h>
#include <quillane/text/code_point.h>
#include <quillane/text/letter_case.h>

#include <algorithm>

namespace quillane::text {

namespace {

// Binary search, so the table must be sorted by `from`; null means the character has no entry.
detail::SpecialCasing const* special(char32_t value, detail::SpecialCasing const* table, std::size_t count)
{
    auto const* end = table + count;
    auto const* it = std::lower_bound(table, end, value,
        [](detail::SpecialCasing const& entry, char32_t wanted) { return entry.from < wanted; });
    return it != end && it->from == value ? it : nullptr;
}

template<typename Simple>
std::string map_case(std::string_view text, detail::SpecialCasing const* table, std::size_t count, Simple simple)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        CodePoint point = decode_utf8(text, at);
        at += point.byte_length;
        // ASCII skips the table search and goes out as a single byte.
        if (point.value < 0x80) {
            out += static_cast<char>(simple(point.value));
            continue;
        }
        if (auto const* several = special(point.value, table, count)) {
            for (char32_t value : several->to) {
                // Unused places hold 0 and must not be written as NUL characters.
                if (value != 0)
                    append_utf8(out, value);
            }
            continue;
        }
        append_utf8(out, simple(point.value));
    }
    return out;
}

}

std::string to_lower(std::string_view text)
{
    return map_case(text, detail::special_lower, detail::special_lower_count, simple_lower);
}

std::string to_upper(std::string_view text)
{
    return map_case(text, detail::special_upper, detail::special_upper_count, simple_upper);
}

}
