#include <quillane/text/character_class.h>
#include <quillane/text/code_point.h>
#include <quillane/text/letter_case.h>

namespace quillane::text {

namespace {

// The capitals that are more than one character, as the web's toUpperCase writes them.
std::string_view longer_capital(char32_t c)
{
    switch (c) {
    case 0xDF:
        return "SS";
    case 0x149:
        return "\xCA\xBCN";
    case 0xFB00:
        return "FF";
    case 0xFB01:
        return "FI";
    case 0xFB02:
        return "FL";
    case 0xFB03:
        return "FFI";
    case 0xFB04:
        return "FFL";
    case 0xFB05:
    case 0xFB06:
        return "ST";
    default:
        return {};
    }
}

}

std::string to_upper(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        CodePoint cp = decode_utf8(utf8, i);
        // Bytes that are not UTF-8 pass through untouched rather than turning into U+FFFD.
        if (!cp.valid)
            out.append(utf8.substr(i, cp.byte_length));
        else if (auto longer = longer_capital(cp.value); !longer.empty())
            out += longer;
        else
            append_utf8(out, simple_upper(cp.value));
        i += cp.byte_length;
    }
    return out;
}

std::string to_lower(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    bool after_letter = false;
    for (std::size_t i = 0; i < utf8.size();) {
        CodePoint cp = decode_utf8(utf8, i);
        std::size_t next = i + cp.byte_length;
        if (!cp.valid) {
            out.append(utf8.substr(i, cp.byte_length));
        } else if (cp.value == 0x130) {
            out += "i\xCC\x87";
        } else if (cp.value == 0x3A3 && after_letter && (next == utf8.size() || !is_letter(decode_utf8(utf8, next).value))) {
            // A capital sigma that ends a word becomes the final form.
            append_utf8(out, 0x3C2);
        } else {
            append_utf8(out, simple_lower(cp.value));
        }
        after_letter = cp.valid && is_letter(cp.value);
        i = next;
    }
    return out;
}

}
