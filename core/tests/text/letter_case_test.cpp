/*
 * Tests case mapping across scripts, the classes of letters and digits, and the trimming,
 * collapsing and counting that rest on white space.
 */
#include <quillane/text/letter_case.h>
#include <quillane/text/white_space.h>

#include <gtest/gtest.h>

namespace quillane::text {
namespace {

TEST(LetterCaseTest, upper_and_lower_case_cover_the_common_scripts)
{
    struct Case {
        std::string_view small;
        std::string_view capital;
    };
    // Each row is checked in both directions, so it may hold only text that survives the round
    // trip. "ΟΔΌΣ" must get its final sigma back at the word's end.
    Case const cases[] = {
        { "kitchen 2", "KITCHEN 2" },
        { "josé àéîõü ÿ", "JOSÉ ÀÉÎÕÜ Ÿ" },
        { "łódź žofia ğ", "ŁÓDŹ ŽOFIA Ğ" },
        { "οδός", "ΟΔΌΣ" },
        { "привет ёж", "ПРИВЕТ ЁЖ" },
        { "phở", "PHỞ" },
        { "ｂａｒ", "ＢＡＲ" },
        { "日本 ✓", "日本 ✓" },
    };
    for (auto const& row : cases) {
        SCOPED_TRACE(row.small);
        EXPECT_EQ(to_upper(row.small), row.capital);
        EXPECT_EQ(to_lower(row.capital), row.small);
    }
    // Some capitals are longer than their small letters, as on the web.
    EXPECT_EQ(to_upper("straße ﬁn"), "STRASSE FIN");
    // A byte that isn't UTF-8 passes through unchanged. The literal is split because "b" would
    // otherwise be read as part of the hex escape.
    EXPECT_EQ(to_upper("a\xFF" "b"), "A\xFF" "B");
}

TEST(LetterCaseTest, letters_and_digits)
{
    EXPECT_TRUE(is_letter(U'é'));
    EXPECT_TRUE(is_letter(U'ß'));
    EXPECT_TRUE(is_letter(U'日'));
    EXPECT_FALSE(is_letter(U'\''));
    EXPECT_FALSE(is_letter(U'7'));
    EXPECT_TRUE(is_digit(U'7'));
    EXPECT_TRUE(is_digit(U'٣'));
    EXPECT_TRUE(is_upper_case_letter(U'É'));
    EXPECT_FALSE(is_upper_case_letter(U'é'));
    EXPECT_FALSE(is_upper_case_letter(U'1'));
}

TEST(WhiteSpaceTest, trimming_collapsing_and_counting_words_use_the_web_s_white_space)
{
    EXPECT_EQ(trim("\xC2\xA0\t a b \xE3\x80\x80\n"), "a b");
    EXPECT_EQ(trim(" \n "), "");
    // Collapsing leaves one blank at either end; only trim removes those.
    EXPECT_EQ(collapse_white_space(" a \t\n b "), " a b ");
    EXPECT_EQ(count_words("  Over\there,\xE2\x80\x83you. "), 3u);
    EXPECT_EQ(count_words(""), 0u);
}

}
}
