#include <quillane/text/utf16.h>

#include <gtest/gtest.h>

namespace quillane::text {
namespace {

// "é" is one code unit in two bytes, "😀" two code units in four bytes.
constexpr std::string_view accented = "caf\xC3\xA9!";
constexpr std::string_view emoji = "a\xF0\x9F\x98\x80" "b";

TEST(Utf16Test, lengths_count_code_units_not_bytes)
{
    EXPECT_EQ(utf16_length(""), 0u);
    EXPECT_EQ(utf16_length("Lena"), 4u);
    EXPECT_EQ(utf16_length(accented), 5u);
    EXPECT_EQ(utf16_length(emoji), 4u);
    EXPECT_EQ(utf16_length("\xE2\x80\x99"), 1u); // U+2019
    // Each broken byte reads as one U+FFFD.
    EXPECT_EQ(utf16_length("a\xFF\xC3"), 3u);
}

TEST(Utf16Test, offsets_convert_both_ways)
{
    struct Case {
        std::string_view text;
        std::size_t utf16;
        std::size_t bytes;
    };
    Case const cases[] = {
        { accented, 3, 3 },
        { accented, 4, 5 },
        { accented, 5, 6 },
        { accented, 99, 6 },
        { emoji, 1, 1 },
        { emoji, 3, 5 },
        { emoji, 4, 6 },
    };
    for (auto const& row : cases) {
        SCOPED_TRACE(row.utf16);
        EXPECT_EQ(byte_offset(row.text, row.utf16), row.bytes);
        EXPECT_EQ(utf16_offset(row.text, row.bytes), std::min(row.utf16, utf16_length(row.text)));
    }
    // Between the halves of a surrogate pair, or inside a UTF-8 sequence, means the character's start.
    EXPECT_EQ(byte_offset(emoji, 2), 1u);
    EXPECT_EQ(utf16_offset(emoji, 3), 1u);
    EXPECT_EQ(utf16_offset(accented, 4), 3u);
}

TEST(Utf16Test, slices_and_cuts_never_split_a_character)
{
    EXPECT_EQ(utf16_slice(emoji, 1, 3), "\xF0\x9F\x98\x80");
    EXPECT_EQ(utf16_slice(emoji, 3, 4), "b");
    EXPECT_EQ(utf16_slice(accented, 3, 4), "\xC3\xA9");
    EXPECT_EQ(utf16_slice(accented, 4, 2), "");
    EXPECT_EQ(cut_utf16(emoji, 2), "a");
    EXPECT_EQ(cut_utf16(emoji, 3), "a\xF0\x9F\x98\x80");
    EXPECT_EQ(cut_utf16(accented, 4), "caf\xC3\xA9");
    EXPECT_EQ(cut_utf16(accented, 0), "");
}

TEST(Utf16Test, round_trips_through_utf16)
{
    EXPECT_EQ(to_utf16(emoji), (std::u16string { u'a', 0xD83D, 0xDE00, u'b' }));
    EXPECT_EQ(to_utf8(to_utf16(emoji)), emoji);
    EXPECT_EQ(to_utf8(to_utf16(accented)), accented);
    // A lone half of a pair can't be stored as UTF-8.
    EXPECT_EQ(to_utf8(std::u16string { u'x', 0xD83D }), "x\xEF\xBF\xBD");
}

}
}
