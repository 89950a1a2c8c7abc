#pragma once

#include <quillane/pdf/standard_font.h>

#include <optional>
#include <string>
#include <string_view>

namespace quillane::pdf {

/// The WinAnsiEncoding byte of a character, or nothing when the encoding lacks it.
std::optional<std::uint8_t> win_ansi_code(char32_t character);

/// The byte a font draws a character with, or nothing. The Latin fonts take WinAnsiEncoding; Symbol
/// and ZapfDingbats take their own codes, written as the characters U+0020 to U+00FF.
std::optional<std::uint8_t> font_code(StandardFont font, char32_t character);

/// UTF-8 text with every character the font cannot draw replaced: the shared cleaning of every PDF.
/// Broken UTF-8 counts as characters the font cannot draw. `replacement` must be drawable itself.
///
/// Example: `clean_text(StandardFont::Courier, "Zoë → Ωmega")` is "Zoë ? ?mega".
std::string clean_text(StandardFont font, std::string_view utf8, char32_t replacement = U'?');

/// The bytes a content stream shows for UTF-8 text; characters the font cannot draw become its "?"
/// (a blank in ZapfDingbats, which has no question mark).
std::string encode_text(StandardFont font, std::string_view utf8);

}
