#include <quillane/text/letter_case.h>
#include <quillane/text/utf16.h>

namespace quillane::text {

namespace {

bool in(char16_t unit, char16_t first, char16_t last)
{
    return unit >= first && unit <= last;
}

bool even(char16_t unit)
{
    return unit % 2 == 0;
}

// Ranges where capital and small letters alternate, the capital first.
bool alternating_capital(char16_t unit)
{
    return (in(unit, 0x0100, 0x0137) && even(unit)) || (in(unit, 0x0139, 0x0148) && !even(unit))
        || (in(unit, 0x014A, 0x0177) && even(unit)) || (in(unit, 0x0179, 0x017E) && !even(unit))
        || (in(unit, 0x0460, 0x0481) && even(unit)) || (in(unit, 0x048A, 0x04BF) && even(unit))
        || (in(unit, 0x1E00, 0x1E95) && even(unit)) || (in(unit, 0x1EA0, 0x1EFF) && even(unit));
}

bool alternating_small(char16_t unit)
{
    return unit > 0 && alternating_capital(static_cast<char16_t>(unit - 1));
}

void lower(std::u16string& out, char16_t unit)
{
    if (in(unit, u'A', u'Z') || (in(unit, 0x00C0, 0x00DE) && unit != 0x00D7) || in(unit, 0x0391, 0x03A1)
        || in(unit, 0x03A3, 0x03AB) || in(unit, 0x0410, 0x042F) || in(unit, 0xFF21, 0xFF3A))
        out += static_cast<char16_t>(unit + 32);
    else if (in(unit, 0x0400, 0x040F))
        out += static_cast<char16_t>(unit + 80);
    else if (in(unit, 0x0531, 0x0556))
        out += static_cast<char16_t>(unit + 48);
    else if (alternating_capital(unit))
        out += static_cast<char16_t>(unit + 1);
    else if (unit == 0x0130)
        out += u"i\u0307";
    else if (unit == 0x0178)
        out += char16_t { 0x00FF };
    else if (unit == 0x0386)
        out += char16_t { 0x03AC };
    else if (in(unit, 0x0388, 0x038A))
        out += static_cast<char16_t>(unit + 37);
    else if (unit == 0x038C)
        out += char16_t { 0x03CC };
    else if (in(unit, 0x038E, 0x038F))
        out += static_cast<char16_t>(unit + 63);
    else if (unit == 0x1E9E)
        out += char16_t { 0x00DF };
    else
        out += unit;
}

void upper(std::u16string& out, char16_t unit)
{
    if (in(unit, u'a', u'z') || (in(unit, 0x00E0, 0x00FE) && unit != 0x00F7) || in(unit, 0x03B1, 0x03C1)
        || in(unit, 0x03C3, 0x03CB) || in(unit, 0x0430, 0x044F) || in(unit, 0xFF41, 0xFF5A))
        out += static_cast<char16_t>(unit - 32);
    else if (in(unit, 0x0450, 0x045F))
        out += static_cast<char16_t>(unit - 80);
    else if (in(unit, 0x0561, 0x0586))
        out += static_cast<char16_t>(unit - 48);
    else if (alternating_small(unit))
        out += static_cast<char16_t>(unit - 1);
    else if (unit == 0x00DF)
        out += u"SS";
    else if (unit == 0x00FF)
        out += char16_t { 0x0178 };
    else if (unit == 0x00B5)
        out += char16_t { 0x039C };
    else if (unit == 0x0131)
        out += u'I';
    else if (unit == 0x017F)
        out += u'S';
    else if (unit == 0x03C2)
        out += char16_t { 0x03A3 };
    else if (unit == 0x03AC)
        out += char16_t { 0x0386 };
    else if (in(unit, 0x03AD, 0x03AF))
        out += static_cast<char16_t>(unit - 37);
    else if (unit == 0x03CC)
        out += char16_t { 0x038C };
    else if (in(unit, 0x03CD, 0x03CE))
        out += static_cast<char16_t>(unit - 63);
    else
        out += unit;
}

template<typename Map>
std::string map_case(std::string_view text, Map map)
{
    std::u16string out;
    out.reserve(text.size());
    for (char16_t unit : to_utf16(text))
        map(out, unit);
    return to_utf8(out);
}

}

std::string to_lower(std::string_view text)
{
    return map_case(text, lower);
}

std::string to_upper(std::string_view text)
{
    return map_case(text, upper);
}

}
