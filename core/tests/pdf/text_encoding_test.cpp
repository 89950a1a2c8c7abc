/*
 * Checks how Unicode text becomes the single bytes that a PDF font can show. One lookup maps a
 * character to its WinAnsi code or to nothing; cleaning uses the font to replace what it cannot
 * draw but stays in UTF-8, while encoding makes the same replacements and returns font codes.
 * Malformed UTF-8 is treated like an undrawable character, so bad input gives a replacement
 * instead of a failure.
 */
#include <quillane/pdf/text_encoding.h>

#include <gtest/gtest.h>

namespace quillane::pdf {
namespace {

TEST(TextEncodingTest, win_ansi_maps_latin_1_and_the_windows_extras)
{
    struct Case {
        char32_t character;
        // Empty when WinAnsi has no code for the character. U+0080 is empty although byte 0x80 is
        // in use, because that byte means the Euro, U+20AC.
        std::optional<std::uint8_t> code;
    };
    Case const cases[] = {
        { U'A', 0x41 },
        { U'~', 0x7E },
        { U'\u00E9', 0xE9 }, // é
        { U'\u00A0', 0xA0 }, // no-break space
        { U'\u00AD', 0xAD }, // soft hyphen
        { U'\u00FF', 0xFF }, // ÿ
        { U'\u20AC', 0x80 }, // €
        { U'\u201C', 0x93 }, // “
        { U'\u201D', 0x94 }, // ”
        { U'\u2018', 0x91 }, // ‘
        { U'\u2019', 0x92 }, // ’
        { U'\u2013', 0x96 }, // –
        { U'\u2014', 0x97 }, // —
        { U'\u2026', 0x85 }, // …
        { U'\u2022', 0x95 }, // •
        { U'\u0160', 0x8A }, // Š
        { U'\u017E', 0x9E }, // ž
        { U'\u0178', 0x9F }, // Ÿ
        { U'\u2122', 0x99 }, // ™
        // Outside WinAnsi: controls, the holes of 128-159, other scripts and symbols.
        { U'\t', std::nullopt },
        { U'\n', std::nullopt },
        { U'\u007F', std::nullopt },
        { U'\u0081', std::nullopt },
        { U'\u0080', std::nullopt },
        { U'\u03A9', std::nullopt }, // Ω
        { U'\u2192', std::nullopt }, // →
        { U'\u6771', std::nullopt }, // 東
        { U'\U0001F600', std::nullopt },
    };
    for (auto const& row : cases) {
        // The character's number in decimal, so é is reported as 233.
        SCOPED_TRACE(std::to_string(std::uint32_t(row.character)));
        EXPECT_EQ(win_ansi_code(row.character), row.code);
    }
}

// One replacement stands for one character, not one byte: the four bytes of an emoji give a single
// "?". Some literals are split, as in "\xAC" "5", because a hex escape would otherwise swallow the
// digit or letter after it.
TEST(TextEncodingTest, cleaning_replaces_each_character_the_font_cannot_draw)
{
    struct Case {
        StandardFont font;
        std::string_view text;
        std::string_view cleaned;
    };
    Case const cases[] = {
        { StandardFont::Courier, "Zo\xC3\xAB \xE2\x86\x92 \xCE\xA9mega", "Zo\xC3\xAB ? ?mega" },
        { StandardFont::TimesRoman, "\xE2\x80\x9CQuote\xE2\x80\x9D \xE2\x82\xAC" "5", "\xE2\x80\x9CQuote\xE2\x80\x9D \xE2\x82\xAC" "5" },
        { StandardFont::Helvetica, "\xE6\x9D\xB1\xE4\xBA\xAC", "??" }, // two CJK characters
        { StandardFont::Helvetica, "a\xF0\x9F\x98\x80" "b", "a?b" }, // an emoji is one character
        { StandardFont::Helvetica, "tab\there", "tab?here" },
        { StandardFont::Helvetica, "bad \xFF byte", "bad ? byte" },
        { StandardFont::Helvetica, "cut \xE2\x80", "cut ?" }, // a sequence cut short
        { StandardFont::Helvetica, "\xED\xA0\x80", "?" }, // an encoded surrogate
        { StandardFont::Symbol, "a\xE2\x82\xAC", "a?" }, // the Symbol font takes its own codes
    };
    for (auto const& row : cases) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(clean_text(row.font, row.text), row.cleaned);
    }
    // The replacement can be chosen by the caller; without the third argument it is a question
    // mark.
    EXPECT_EQ(clean_text(StandardFont::Helvetica, "a\xE2\x86\x92" "b", U'_'), "a_b");
}

TEST(TextEncodingTest, encoding_gives_the_bytes_a_content_stream_shows)
{
    // Eleven bytes of UTF-8 become four codes, one for each character: é, “, € and ”.
    EXPECT_EQ(encode_text(StandardFont::Helvetica, "\xC3\xA9\xE2\x80\x9C\xE2\x82\xAC\xE2\x80\x9D"), "\xE9\x93\x80\x94");
    EXPECT_EQ(encode_text(StandardFont::Courier, "\xCE\xA9!"), "?!");
    // Symbol does draw Greek letters, but at codes of its own. The Unicode omega is not translated
    // to one of them and is replaced, while the plain "a" passes through as a code.
    EXPECT_EQ(encode_text(StandardFont::Symbol, "\xCE\xA9" "a"), "?a");
    // ZapfDingbats has no question mark; a blank stands in.
    EXPECT_EQ(encode_text(StandardFont::ZapfDingbats, "\xCE\xA9!"), " !");
}

}
}
