/*
 * Turns style runs into a mask with one byte of style bits per UTF-16 code unit, and back.
 * Overlaps merge and text edits carry styles over on the mask; the runs are the stored form.
 * Blocks are never altered in place: a change yields a new block, and no change yields the same
 * pointer.
 */
#include <quillane/script/styles.h>
#include <quillane/text/changed_stretch.h>
#include <quillane/text/utf16.h>

#include <algorithm>

namespace quillane::script {

namespace {

std::uint8_t bits_of(StyleRun const& run)
{
    return static_cast<std::uint8_t>((run.bold ? bold_bit : 0) | (run.italic ? italic_bit : 0)
        | (run.underline ? underline_bit : 0));
}


}

// Runs are clamped to the text, so with length 5 a run 3 to 9 covers 3 to 5, and one whose end
// lies before its start covers nothing. Overlapping runs add their bits together.
StyleMask style_mask(std::size_t length, StyleRuns const& runs)
{
    StyleMask mask(length, 0);
    for (StyleRun const& run : runs) {
        std::size_t start = std::min(run.start, length);
        std::size_t end = std::clamp(run.end, start, length);
        std::uint8_t bits = bits_of(run);
        for (std::size_t i = start; i < end; ++i)
            mask[i] |= bits;
    }
    return mask;
}

// Mask 0 1 1 3 gives runs 1 to 3 and 3 to 4; zero stretches give none. The result is sorted, free
// of overlaps and as short as possible, so equal styling yields equal runs.
StyleRuns runs_from_mask(StyleMask const& mask)
{
    StyleRuns runs;
    std::size_t at = 0;
    while (at < mask.size()) {
        std::size_t end = at + 1;
        while (end < mask.size() && mask[end] == mask[at])
            ++end;
        if (std::uint8_t bits = mask[at]) {
            runs.push_back({ .start = at, .end = end, .bold = (bits & bold_bit) != 0, .italic = (bits & italic_bit) != 0,
                .underline = (bits & underline_bit) != 0 });
        }
        at = end;
    }
    return runs;
}

StyleRuns normalise_styles(std::string_view text, StyleRuns const& runs)
{
    if (runs.empty())
        return {};
    return runs_from_mask(style_mask(text::utf16_length(text), runs));
}

BlockPtr set_styles(BlockPtr const& block, StyleRuns const& runs)
{
    StyleRuns normal = normalise_styles(block->text, runs);
    if (normal == block->styles)
        return block;
    Block changed = *block;
    changed.styles = std::move(normal);
    return std::make_shared<Block const>(std::move(changed));
}

std::vector<StyledPiece> styled_pieces(std::string_view text, StyleRuns const& runs)
{
    std::u16string units = text::to_utf16(text);
    StyleMask mask = style_mask(units.size(), runs);
    std::vector<StyledPiece> pieces;
    std::size_t at = 0;
    while (at < units.size()) {
        std::size_t end = at + 1;
        // Unlike the stored runs, pieces also cover unstyled stretches, so together they span the
        // whole text in order.
        while (end < units.size() && mask[end] == mask[at])
            ++end;
        std::uint8_t bits = mask[at];
        pieces.push_back({ text::to_utf8(std::u16string_view(units).substr(at, end - at)), (bits & bold_bit) != 0,
            (bits & italic_bit) != 0, (bits & underline_bit) != 0 });
        at = end;
    }
    return pieces;
}

BlockPtr replace_text_keeping_styles(BlockPtr const& block, std::string new_text)
{
    if (new_text == block->text)
        return block;
    Block changed = *block;
    if (block->styles.empty()) {
        changed.text = std::move(new_text);
        return std::make_shared<Block const>(std::move(changed));
    }
    std::u16string before = text::to_utf16(block->text);
    std::u16string after = text::to_utf16(new_text);
    StyleMask old_mask = style_mask(before.size(), block->styles);
    auto [prefix, suffix] = text::changed_stretch(before, after);

    // New text takes the style of the first unit it replaces or is inserted before: an X typed
    // between a plain a and a bold b becomes bold. At the end of the text it takes the style of
    // the last unit.
    std::uint8_t middle_bits = 0;
    if (prefix < old_mask.size())
        middle_bits = old_mask[prefix];
    else if (prefix > 0)
        middle_bits = old_mask[prefix - 1];

    StyleMask mask(after.size(), middle_bits);
    // The common prefix and suffix never overlap in either text, so both copies stay inside their
    // masks.
    std::copy_n(old_mask.begin(), prefix, mask.begin());
    std::copy_n(old_mask.end() - static_cast<std::ptrdiff_t>(suffix), suffix,
        mask.end() - static_cast<std::ptrdiff_t>(suffix));
    changed.text = std::move(new_text);
    changed.styles = runs_from_mask(mask);
    return std::make_shared<Block const>(std::move(changed));
}

}
