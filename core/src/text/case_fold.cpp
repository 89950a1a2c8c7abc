/*
 * Lowers text one UTF-16 unit at a time for matching without regard to case. The length never
 * changes, so an offset in the folded text is the same offset in the original. Surrogate pairs
 * stay as they are.
 */
#include <quillane/text/case_fold.h>
#include <quillane/text/character_class.h>
#include <quillane/text/utf16.h>

namespace quillane::text {

namespace {

bool is_surrogate(char32_t value)
{
    return value >= 0xD800 && value <= 0xDFFF;
}

}

std::u16string fold_case(std::u16string_view text)
{
    std::u16string out(text);
    for (char16_t& unit : out) {
        if (is_surrogate(unit))
            continue;
        char32_t lower = simple_lower(unit);
        if (lower <= 0xFFFF && !is_surrogate(lower))
            unit = static_cast<char16_t>(lower);
    }
    return out;
}

std::u16string fold_case_utf16(std::string_view utf8)
{
    return fold_case(to_utf16(utf8));
}

}
