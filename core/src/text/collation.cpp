/*
 * Orders names so that case and accents matter only as a tie-break. Each name is folded code point
 * by code point into a key, and the keys are compared first; names with equal keys are then
 * compared by their exact code points. The result is a consistent order for sorting.
 */
#include "text/accent_table.h"

#include <quillane/text/character_class.h>
#include <quillane/text/code_point.h>
#include <quillane/text/collation.h>

#include <algorithm>

namespace quillane::text {

namespace {

// The binary search needs the table sorted by letter; values past U+FFFF skip it.
char32_t without_accent(char32_t value)
{
    if (value > 0xFFFF)
        return value;
    auto const& table = detail::accented_letters;
    auto it = std::lower_bound(table.begin(), table.end(), value,
        [](detail::AccentedLetter const& entry, char32_t wanted) { return entry.letter < wanted; });
    return it != table.end() && it->letter == value ? it->base : value;
}

void append_folded(std::u32string& key, char32_t value)
{
    char32_t letter = without_accent(simple_lower(value));
    // These letters are spelled out here, some as two letters, so one code point can lengthen the
    // key.
    switch (letter) {
    case U'ß':
        key += U"ss";
        return;
    case U'æ':
        key += U"ae";
        return;
    case U'œ':
        key += U"oe";
        return;
    case U'ø':
        key += U'o';
        return;
    case U'đ':
        key += U'd';
        return;
    case U'ł':
        key += U'l';
        return;
    case U'ı':
        key += U'i';
        return;
    default:
        // A capital whose small letter carries the accent folds through both tables.
        key += without_accent(letter);
    }
}

std::u32string code_points(std::string_view utf8)
{
    std::u32string out;
    for (std::size_t at = 0; at < utf8.size();) {
        CodePoint point = decode_utf8(utf8, at);
        out += point.value;
        at += point.byte_length;
    }
    return out;
}

}

std::u32string collation_key(std::string_view utf8)
{
    std::u32string key;
    // Enough for the whole key: a letter that becomes two takes at least two bytes in UTF-8.
    key.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        CodePoint point = decode_utf8(utf8, at);
        append_folded(key, point.value);
        at += point.byte_length;
    }
    return key;
}

// "A" and "a" share a key, so their code points 65 and 97 decide and "A" comes first. Zero means
// the same code points throughout.
int compare_names(std::string_view a, std::string_view b)
{
    int folded = collation_key(a).compare(collation_key(b));
    if (folded != 0)
        return folded < 0 ? -1 : 1;
    int exact = code_points(a).compare(code_points(b));
    return exact < 0 ? -1 : exact > 0 ? 1 : 0;
}

bool name_less(std::string_view a, std::string_view b)
{
    return compare_names(a, b) < 0;
}

}
