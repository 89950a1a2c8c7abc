/*
 * Answers questions about letter case and character kind from generated-style lookup tables, with
 * ASCII handled directly before any search. Both searches are binary, so they rely on the tables
 * being sorted.
 */
#include "text/unicode_tables.h"

#include <quillane/text/character_class.h>

#include <algorithm>

namespace quillane::text {

namespace {

using detail::CharacterKind;

bool in(char32_t value, char32_t first, char32_t last)
{
    return value >= first && value <= last;
}

// A character without an entry maps to itself, so callers need no separate test for a missing
// mapping.
char32_t mapped(char32_t value, detail::CaseMapping const* table, std::size_t count)
{
    auto const* end = table + count;
    auto const* it = std::lower_bound(table, end, value,
        [](detail::CaseMapping const& entry, char32_t wanted) { return entry.from < wanted; });
    return it != end && it->from == value ? it->to : value;
}

bool of_kind(char32_t value, CharacterKind kind)
{
    auto const* end = detail::character_ranges + detail::character_range_count;
    // This finds the first range starting past the value, so the range before it is the only one
    // that can hold the value, provided ranges do not overlap.
    auto const* it = std::upper_bound(detail::character_ranges, end, value,
        [](char32_t wanted, detail::CharacterRange const& range) { return wanted < range.first; });
    if (it == detail::character_ranges)
        return false;
    --it;
    return value <= it->last && it->kind == kind;
}

}

char32_t simple_upper(char32_t c)
{
    if (c < 0x80)
        return in(c, 'a', 'z') ? c - 32 : c;
    return mapped(c, detail::upper_mappings, detail::upper_mapping_count);
}

char32_t simple_lower(char32_t c)
{
    if (c < 0x80)
        return in(c, 'A', 'Z') ? c + 32 : c;
    return mapped(c, detail::lower_mappings, detail::lower_mapping_count);
}

bool is_letter(char32_t c)
{
    if (c < 0x80)
        return in(c, 'a', 'z') || in(c, 'A', 'Z');
    return of_kind(c, CharacterKind::Letter);
}

bool is_digit(char32_t c)
{
    if (c < 0x80)
        return in(c, '0', '9');
    return of_kind(c, CharacterKind::Digit);
}

bool is_mark(char32_t c)
{
    return c >= 0x300 && of_kind(c, CharacterKind::Mark);
}

// Upper case means that lowering changes the character, so digits and letters without case answer
// false.
bool is_upper_case_letter(char32_t c)
{
    return simple_lower(c) != c;
}

}
