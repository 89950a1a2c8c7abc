/*
 * Answers questions about the standard fonts from constant tables. The font's enum value is the
 * table index and is not range-checked, so enum and table must keep the same order. text_width
 * builds on the rest: it turns UTF-8 into the font's codes and adds up widths and kerning.
 */
#include <quillane/pdf/standard_font.h>
#include <quillane/pdf/text_encoding.h>

#include "pdf/pdf_syntax.h"
#include "pdf/standard_font_data.h"

#include <algorithm>

namespace quillane::pdf {

namespace {

detail::StandardFontData const& data_of(StandardFont font)
{
    return detail::standard_font_data[static_cast<std::size_t>(font)];
}

}

std::string_view font_name(StandardFont font)
{
    return data_of(font).name;
}

std::optional<StandardFont> font_by_name(std::string_view name)
{
    for (int i = 0; i < standard_font_count; ++i) {
        if (detail::standard_font_data[i].name == name)
            return static_cast<StandardFont>(i);
    }
    return std::nullopt;
}

FontMetrics const& font_metrics(StandardFont font)
{
    return data_of(font).metrics;
}

bool is_symbolic(StandardFont font)
{
    return data_of(font).symbolic;
}

int glyph_width(StandardFont font, std::uint8_t code)
{
    return data_of(font).widths[code];
}

int kerning(StandardFont font, std::uint8_t left, std::uint8_t right)
{
    auto const& data = data_of(font);
    auto const* end = data.kerning + data.kerning_count;
    // The comparison has to follow the table's own order, left and then right. A pair that is not
    // listed gives 0.
    auto const* found = std::lower_bound(data.kerning, end, std::pair(left, right),
        [](detail::KernPair const& pair, std::pair<std::uint8_t, std::uint8_t> key) {
            return pair.left < key.first || (pair.left == key.first && pair.right < key.second);
        });
    return found != end && found->left == left && found->right == right ? found->amount : 0;
}

double text_width(StandardFont font, double size, std::string_view utf8, Kerning use_kerning)
{
    auto const& data = data_of(font);
    // Whole thousandths of the font size, so no rounding error builds up: 1500 at size 12 gives
    // 18.
    std::int64_t thousandths = 0;
    // -1 means no character has come before, since 0 is a valid code.
    int previous = -1;
    detail::for_each_code_point(utf8, [&](char32_t character) {
        std::uint8_t const code = font_code(font, character).value_or(data.replacement_code);
        thousandths += data.widths[code];
        if (use_kerning == Kerning::Yes && previous >= 0 && data.kerning_count)
            thousandths += kerning(font, std::uint8_t(previous), code);
        previous = code;
    });
    return double(thousandths) * size / 1000.0;
}

}
