/*
 * Trims and collapses white space and tests for blank text, returning new strings. Trimming
 * validates first: sound UTF-8 is measured and cut directly, while broken text goes through UTF-16
 * and back to make it readable. Collapsing takes that round trip for any text, so its result has
 * broken bytes replaced as well.
 */
#include <quillane/text/code_point.h>
#include <quillane/text/utf16.h>
#include <quillane/text/whitespace.h>

namespace quillane::text {

bool is_white_space(char16_t unit)
{
    switch (unit) {
    case u'\t':
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case u' ':
    case 0x00A0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
    case 0xFEFF:
        return true;
    default:
        return unit >= 0x2000 && unit <= 0x200A;
    }
}

namespace {

bool is_white_character(char32_t value)
{
    // Values from 0x10000 up are never white space here; the cast alone would turn U+12000 into
    // 0x2000, which is.
    return value < 0x10000 && is_white_space(static_cast<char16_t>(value));
}

bool is_valid_utf8(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        CodePoint cp = decode_utf8(text, at);
        if (!cp.valid)
            return false;
        at += cp.byte_length;
    }
    return true;
}

// Where the text starts and ends without its white space at either end (`trim_end` false keeps the
// end), read straight from the UTF-8.
std::pair<std::size_t, std::size_t> inner_span(std::string_view text, bool trim_end)
{
    std::size_t from = 0;
    std::size_t to = text.size();
    while (from < to) {
        CodePoint cp = decode_utf8(text, from);
        if (!is_white_character(cp.value))
            break;
        from += cp.byte_length;
    }
    while (trim_end && to > from) {
        std::size_t start = previous_code_point_offset(text, to);
        // The step back must not cross `from`, or `to` could end up before it and the length
        // computed from the two would wrap around.
        if (start < from || !is_white_character(decode_utf8(text, start).value))
            break;
        to = start;
    }
    return { from, to };
}

// Text that isn't valid UTF-8 comes back with its unreadable bytes replaced, as the UTF-16 helpers
// write it; valid text is cut without being converted.
std::string inner_text(std::string_view text, bool trim_end)
{
    if (!is_valid_utf8(text)) {
        std::string readable = to_utf8(to_utf16(text));
        // The span is measured on the repaired string, because offsets in the original no longer
        // fit: one broken byte has become the three bytes of U+FFFD.
        auto [from, to] = inner_span(readable, trim_end);
        return readable.substr(from, to - from);
    }
    auto [from, to] = inner_span(text, trim_end);
    return std::string(text.substr(from, to - from));
}

}

std::string trim(std::string_view text)
{
    return inner_text(text, true);
}

std::string trim_start(std::string_view text)
{
    return inner_text(text, false);
}

std::string collapse_white_space(std::string_view text)
{
    std::u16string units = to_utf16(text);
    std::u16string out;
    out.reserve(units.size());
    bool in_space = false;
    // Going unit by unit is enough, since no surrogate counts as white space. Both halves of a
    // pair are copied in order and to_utf8 joins them again.
    for (char16_t unit : units) {
        if (is_white_space(unit)) {
            if (!in_space)
                out += u' ';
            in_space = true;
        } else {
            out += unit;
            in_space = false;
        }
    }
    return to_utf8(out);
}

// Empty text is blank; otherwise the first character that isn't white space settles it.
bool is_blank(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        CodePoint cp = decode_utf8(text, at);
        if (!is_white_character(cp.value))
            return false;
        at += cp.byte_length;
    }
    return true;
}

}
