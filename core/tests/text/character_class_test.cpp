#include <quillane/text/character_class.h>
#include <quillane/text/white_space_runs.h>

#include <gtest/gtest.h>

namespace quillane::text {
namespace {

TEST(CharacterClassTest, letters_digits_and_one_to_one_case)
{
    EXPECT_EQ(simple_upper(U'ß'), U'ß');
    EXPECT_EQ(simple_upper(U'é'), U'É');
    EXPECT_EQ(simple_lower(U'Σ'), U'σ');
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

TEST(WhiteSpaceRunsTest, words_and_white_space_runs_use_the_web_s_white_space)
{
    EXPECT_EQ(count_words("  Over\there,\xE2\x80\x83you. "), 3u);
    EXPECT_EQ(count_words(""), 0u);
    EXPECT_EQ(skip_white_space("a \xC2\xA0\tb", 1), 5u);
    EXPECT_EQ(skip_white_space("a  ", 1), 3u);
    // U+12000 is a cuneiform sign, not the en quad U+2000 it would be cut to.
    EXPECT_FALSE(is_white_space_character(U'\U00012000'));
}

}
}
