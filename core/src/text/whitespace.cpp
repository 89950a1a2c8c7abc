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

std::string trim(std::string_view text)
{
    std::u16string units = to_utf16(text);
    std::size_t from = 0;
    std::size_t to = units.size();
    while (from < to && is_white_space(units[from]))
        ++from;
    while (to > from && is_white_space(units[to - 1]))
        --to;
    return to_utf8(std::u16string_view(units).substr(from, to - from));
}

std::string trim_start(std::string_view text)
{
    std::u16string units = to_utf16(text);
    std::size_t from = 0;
    while (from < units.size() && is_white_space(units[from]))
        ++from;
    return to_utf8(std::u16string_view(units).substr(from));
}

std::string collapse_white_space(std::string_view text)
{
    std::u16string units = to_utf16(text);
    std::u16string out;
    out.reserve(units.size());
    bool in_space = false;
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

bool is_blank(std::string_view text)
{
    for (char16_t unit : to_utf16(text)) {
        if (!is_white_space(unit))
            return false;
    }
    return true;
}

}
