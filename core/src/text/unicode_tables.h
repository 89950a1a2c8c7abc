#pragma once

#include <cstddef>
#include <cstdint>

// Tables generated at build time from Unicode's character database (core/tools/unicode_tables.mjs),
// each sorted by code point.
namespace quillane::text::detail {

enum class CharacterKind : std::uint8_t {
    Letter,
    Digit,
    Mark,
};

struct CharacterRange {
    char32_t first;
    char32_t last;
    CharacterKind kind;
};

struct CaseMapping {
    char32_t from;
    char32_t to;
};

/// A mapping to two or three characters; unused places are 0.
struct SpecialCasing {
    char32_t from;
    char32_t to[3];
};

extern CharacterRange const character_ranges[];
extern std::size_t const character_range_count;
extern CaseMapping const lower_mappings[];
extern std::size_t const lower_mapping_count;
extern CaseMapping const upper_mappings[];
extern std::size_t const upper_mapping_count;
extern SpecialCasing const special_lower[];
extern std::size_t const special_lower_count;
extern SpecialCasing const special_upper[];
extern std::size_t const special_upper_count;

}
