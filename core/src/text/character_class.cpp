#include <quillane/text/character_class.h>

namespace quillane::text {

namespace {

struct Range {
    char32_t first;
    char32_t last;
};

bool in(char32_t value, char32_t first, char32_t last)
{
    return value >= first && value <= last;
}

bool is_odd(char32_t value)
{
    return value & 1;
}

// Blocks where capitals and small letters alternate; `upper_is_even` says which comes first.
struct AlternatingBlock {
    char32_t first;
    char32_t last;
    bool upper_is_even;
};

constexpr AlternatingBlock alternating_blocks[] = {
    { 0x0100, 0x012F, true },
    { 0x0132, 0x0137, true },
    { 0x0139, 0x0148, false },
    { 0x014A, 0x0177, true },
    { 0x0179, 0x017E, false },
    { 0x01CD, 0x01DC, false },
    { 0x01DE, 0x01EF, true },
    { 0x01F8, 0x021F, true },
    { 0x0222, 0x0233, true },
    { 0x0460, 0x0481, true },
    { 0x048A, 0x04BF, true },
    { 0x04C1, 0x04CE, false },
    { 0x04D0, 0x052F, true },
    { 0x1E00, 0x1E95, true },
    { 0x1EA0, 0x1EFF, true },
};

// Letters of scripts without case, and uncased letters of cased scripts.
constexpr Range caseless_letters[] = {
    { 0x00AA, 0x00AA }, { 0x00BA, 0x00BA }, { 0x00DF, 0x00DF }, { 0x0138, 0x0138 }, { 0x0149, 0x0149 },
    { 0x0180, 0x024F }, { 0x0250, 0x02AF }, { 0x0370, 0x0373 }, { 0x037B, 0x037D }, { 0x0390, 0x0390 },
    { 0x03B0, 0x03B0 }, { 0x03CF, 0x03FF }, { 0x0587, 0x0587 }, { 0x05D0, 0x05EA }, { 0x0620, 0x064A },
    { 0x0671, 0x06D3 }, { 0x0904, 0x0939 }, { 0x0958, 0x0961 }, { 0x0972, 0x097F }, { 0x0E01, 0x0E30 },
    { 0x0E40, 0x0E46 }, { 0x10A0, 0x10FF }, { 0x1100, 0x11FF }, { 0x1E96, 0x1E9F }, { 0x1F00, 0x1FBC },
    { 0x1FC2, 0x1FCC }, { 0x1FD0, 0x1FDB }, { 0x1FE0, 0x1FEC }, { 0x1FF2, 0x1FFC }, { 0x3041, 0x3096 },
    { 0x30A1, 0x30FA }, { 0x3400, 0x4DBF }, { 0x4E00, 0x9FFF }, { 0xAC00, 0xD7A3 }, { 0xF900, 0xFAFF },
    { 0xFB00, 0xFB06 }, { 0xFF66, 0xFF9D }, { 0x20000, 0x2FA1F },
};

constexpr Range digits[] = {
    { '0', '9' }, { 0x00B2, 0x00B3 }, { 0x00B9, 0x00B9 }, { 0x00BC, 0x00BE }, { 0x0660, 0x0669 },
    { 0x06F0, 0x06F9 }, { 0x0966, 0x096F }, { 0xFF10, 0xFF19 },
};

}

char32_t simple_upper(char32_t c)
{
    if (c < 0x80)
        return in(c, 'a', 'z') ? c - 32 : c;
    if (c == 0xB5)
        return 0x39C;
    if (in(c, 0xE0, 0xFE) && c != 0xF7)
        return c - 32;
    if (c == 0xFF)
        return 0x178;
    if (c == 0x131)
        return 'I';
    if (c == 0x17F)
        return 'S';
    for (auto const& block : alternating_blocks) {
        if (in(c, block.first, block.last))
            return is_odd(c) == block.upper_is_even ? c - 1 : c;
    }
    if (c == 0x3AC)
        return 0x386;
    if (in(c, 0x3AD, 0x3AF))
        return c - 37;
    if (c == 0x3C2)
        return 0x3A3;
    if (in(c, 0x3B1, 0x3CB))
        return c - 32;
    if (c == 0x3CC)
        return 0x38C;
    if (in(c, 0x3CD, 0x3CE))
        return c - 63;
    if (in(c, 0x430, 0x44F))
        return c - 32;
    if (in(c, 0x450, 0x45F))
        return c - 80;
    if (c == 0x4CF)
        return 0x4C0;
    if (in(c, 0x561, 0x586))
        return c - 48;
    if (in(c, 0xFF41, 0xFF5A))
        return c - 32;
    return c;
}

char32_t simple_lower(char32_t c)
{
    if (c < 0x80)
        return in(c, 'A', 'Z') ? c + 32 : c;
    if (in(c, 0xC0, 0xDE) && c != 0xD7)
        return c + 32;
    if (c == 0x178)
        return 0xFF;
    if (c == 0x130)
        return 'i';
    for (auto const& block : alternating_blocks) {
        if (in(c, block.first, block.last))
            return is_odd(c) == block.upper_is_even ? c : c + 1;
    }
    if (c == 0x386)
        return 0x3AC;
    if (in(c, 0x388, 0x38A))
        return c + 37;
    if (c == 0x38C)
        return 0x3CC;
    if (in(c, 0x38E, 0x38F))
        return c + 63;
    if (in(c, 0x391, 0x3AB) && c != 0x3A2)
        return c + 32;
    if (in(c, 0x400, 0x40F))
        return c + 80;
    if (in(c, 0x410, 0x42F))
        return c + 32;
    if (c == 0x4C0)
        return 0x4CF;
    if (in(c, 0x531, 0x556))
        return c + 48;
    if (c == 0x1E9E)
        return 0xDF;
    if (in(c, 0xFF21, 0xFF3A))
        return c + 32;
    return c;
}

bool is_letter(char32_t c)
{
    if (c < 0x80)
        return in(c, 'a', 'z') || in(c, 'A', 'Z');
    if (simple_upper(c) != c || simple_lower(c) != c)
        return true;
    for (auto const& range : caseless_letters) {
        if (in(c, range.first, range.last))
            return true;
    }
    return false;
}

bool is_digit(char32_t c)
{
    for (auto const& range : digits) {
        if (in(c, range.first, range.last))
            return true;
    }
    return false;
}

bool is_upper_case_letter(char32_t c)
{
    return simple_lower(c) != c;
}

}
