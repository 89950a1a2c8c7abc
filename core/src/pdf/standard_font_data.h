#pragma once

// The standard fonts' tables, generated at build time from Adobe's AFM files (core/tools/afm_metrics.mjs).

#include <quillane/pdf/standard_font.h>

#include <cstddef>
#include <cstdint>

namespace quillane::pdf::detail {

struct KernPair {
    std::uint8_t left;
    std::uint8_t right;
    std::int16_t amount;
};

struct UnicodeCode {
    char32_t unicode;
    std::uint8_t code;
};

struct StandardFontData {
    FontMetrics metrics;
    char const* name;
    bool symbolic;
    std::uint8_t replacement_code; // what a character the font cannot encode prints as
    std::uint16_t const* widths; // 256 entries by code; 0 where the font has no glyph
    KernPair const* kerning; // sorted by left, then right
    std::size_t kerning_count;
};

extern StandardFontData const standard_font_data[standard_font_count];

// WinAnsiEncoding, sorted by character.
extern UnicodeCode const win_ansi_codes[];
extern std::size_t const win_ansi_code_count;

}
