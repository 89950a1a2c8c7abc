/*
 * Gives each printed line style runs of its own by walking the lines and the block's source
 * together. The source's runs are spread into a mask, then paired with its non-blank characters in
 * one flat list. A single cursor moves through that list across all lines, and each printed
 * character takes the bits of its match. Blanks are settled once the line's text is done, and the
 * line's mask is then turned back into runs.
 */
#include "characters.h"
#include "line_styles.h"

#include <quillane/script/styles.h>
#include <quillane/text/letter_case.h>
#include <quillane/text/utf16.h>

namespace quillane::layout {

namespace {

struct SourceCharacter {
    char32_t value;
    std::uint8_t mask;
};

char32_t fold_ascii(char32_t c)
{
    return c >= 'a' && c <= 'z' ? c - 32 : c;
}

// Only ASCII letters match across case: "a" matches "A", but "é" doesn't match "É".
bool same_ignoring_case(char32_t a, char32_t b)
{
    return a == b || fold_ascii(a) == fold_ascii(b);
}

// The source as the lines print it: when the element upper-cases, each character becomes its
// capital form (which may be longer: ß gives SS), each piece keeping the character's style.
std::vector<SourceCharacter> source_characters(std::string_view source, script::StyleMask const& mask, bool uppercase)
{
    std::vector<SourceCharacter> out;
    out.reserve(source.size());
    // Text is read by byte but the mask is indexed by UTF-16 unit, so the two positions advance
    // separately: "é" takes two bytes and one unit.
    std::size_t unit = 0;
    for (std::size_t at = 0; at < source.size();) {
        Character c = read_character(source, at);
        std::uint8_t bits = unit < mask.size() ? mask[unit] : 0;
        if (!c.blank) {
            if (!uppercase || c.value < 0x80) {
                out.push_back({ uppercase ? fold_ascii(c.value) : c.value, bits });
            } else {
                std::string capital = text::to_upper(source.substr(at, c.bytes));
                for (std::size_t i = 0; i < capital.size();) {
                    Character piece = read_character(capital, i);
                    out.push_back({ piece.value, bits });
                    i += piece.bytes;
                }
            }
        }
        unit += c.units;
        at += c.bytes;
    }
    return out;
}

// A mismatch (a made-up word) looks only this far ahead, so that a line of strangers costs a fixed
// amount per character and the match picks up again right after it.
constexpr std::size_t search_window = 64;

}

std::vector<script::StyleRuns> map_styles(std::string_view source, script::StyleRuns const& runs, bool uppercase,
    std::span<std::string const> lines)
{
    std::vector<script::StyleRuns> out(lines.size());
    if (runs.empty())
        return out;
    auto source_mask = script::style_mask(text::utf16_length(source), runs);
    auto characters = source_characters(source, source_mask, uppercase);
    // Kept from line to line, since each line goes on in the source where the last one stopped.
    std::size_t next = 0;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        std::string_view line = lines[l];
        script::StyleMask mask;
        mask.reserve(line.size());
        std::vector<std::size_t> blanks;
        for (std::size_t at = 0; at < line.size();) {
            Character c = read_character(line, at);
            std::uint8_t bits = 0;
            if (c.blank) {
                blanks.push_back(mask.size());
            } else {
                std::size_t end = std::min(characters.size(), next + search_window);
                // A match also passes over the source characters before it for good. Without a
                // match the cursor stays: with source "ab" and line "xab", "x" gets no style and
                // "a" still matches at 0.
                for (std::size_t i = next; i < end; ++i) {
                    if (same_ignoring_case(characters[i].value, c.value)) {
                        bits = characters[i].mask;
                        next = i + 1;
                        break;
                    }
                }
            }
            mask.insert(mask.end(), c.units, bits);
            at += c.bytes;
        }
        if (!blanks.empty()) {
            std::vector<bool> blank(mask.size(), false);
            for (std::size_t b : blanks)
                blank[b] = true;
            // The flags let a blank in a row of blanks look past the others to the nearest text.
            // Bits 3 before and 1 after leave 1; at either end of the line the missing side counts
            // as 0, so the blank gets no style.
            for (std::size_t b : blanks) {
                std::size_t left = b;
                while (left > 0 && blank[left - 1])
                    --left;
                std::size_t right = b + 1;
                while (right < mask.size() && blank[right])
                    ++right;
                std::uint8_t before = left > 0 ? mask[left - 1] : 0;
                std::uint8_t after = right < mask.size() ? mask[right] : 0;
                mask[b] = before & after;
            }
        }
        out[l] = script::runs_from_mask(mask);
    }
    return out;
}

}
