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

// Beyond the scripts a hand-written table covered: the same answers natively and in WebAssembly
// come from Unicode's own tables.
TEST(CharacterClassTest, every_alphabet_is_classified_by_unicode_s_tables)
{
    struct Row {
        char32_t value;
        bool letter;
        bool digit;
        bool mark;
    };
    Row const rows[] = {
        { U'ა', true, false, false },        // Georgian
        { U'Ꭰ', true, false, false },        // Cherokee
        { U'\U00010400', true, false, false }, // Deseret, beyond the first plane
        { U'क', true, false, false },        // Devanagari letter…
        { U'\u093F', false, false, true },  // …and its vowel sign
        { U'\u0301', false, false, true },  // an accent typed apart
        { U'६', false, true, false },        // Devanagari six
        { U'½', false, true, false },
        { U'\U0002A700', true, false, false }, // CJK extension C
        { U'—', false, false, false },
        { U'\u00A0', false, false, false },
        { U'😀', false, false, false },
    };
    for (auto const& row : rows) {
        SCOPED_TRACE(static_cast<unsigned>(row.value));
        EXPECT_EQ(is_letter(row.value), row.letter);
        EXPECT_EQ(is_digit(row.value), row.digit);
        EXPECT_EQ(is_mark(row.value), row.mark);
    }
    EXPECT_EQ(simple_lower(U'Ⴀ'), U'ⴀ');
    EXPECT_EQ(simple_lower(U'\U00010400'), U'\U00010428');
    EXPECT_EQ(simple_upper(U'\U00010428'), U'\U00010400');
    EXPECT_EQ(simple_lower(U'İ'), U'i');
    EXPECT_EQ(simple_upper(U'ı'), U'I');
    EXPECT_EQ(simple_lower(U'ẞ'), U'ß');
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
