#include "white_space.h"

#include <array>

namespace quillane::project {

namespace {

// The UTF-8 forms of the characters JavaScript counts as white space beyond ASCII.
constexpr std::array<std::string_view, 19> wide_white_space {
    "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006", "\u2007",
    "\u2008", "\u2009", "\u200A", "\u2028", "\u2029", "\u202F", "\u205F", "\u3000", "\uFEFF",
};

bool is_ascii_white_space(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The length of the white space character the text starts with (or ends with), or 0.
std::size_t leading(std::string_view text)
{
    if (!text.empty() && is_ascii_white_space(text.front()))
        return 1;
    for (auto space : wide_white_space)
        if (text.starts_with(space))
            return space.size();
    return 0;
}

std::size_t trailing(std::string_view text)
{
    if (!text.empty() && is_ascii_white_space(text.back()))
        return 1;
    for (auto space : wide_white_space)
        if (text.ends_with(space))
            return space.size();
    return 0;
}

}

std::string_view trim_white_space(std::string_view utf8)
{
    while (std::size_t size = leading(utf8))
        utf8.remove_prefix(size);
    while (std::size_t size = trailing(utf8))
        utf8.remove_suffix(size);
    return utf8;
}

}
