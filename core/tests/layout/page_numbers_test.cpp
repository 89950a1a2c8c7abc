/*
 * Compares page counts in eighths, page labels and inserted-page letters with literal strings.
 */
#include <quillane/layout/page_numbers.h>

#include <gtest/gtest.h>

namespace quillane::layout {

namespace {

TEST(PageNumbers, eighths_are_written_as_whole_pages_and_eighths)
{
    EXPECT_EQ(eighths_text(11), "1 3/8");
    EXPECT_EQ(eighths_text(8), "1");
    EXPECT_EQ(eighths_text(3), "3/8");
    // Zero still prints its fraction, while 8 and 16 drop theirs.
    EXPECT_EQ(eighths_text(0), "0/8");
    EXPECT_EQ(eighths_text(16), "2");
}

TEST(PageNumbers, the_first_page_has_no_label_and_others_end_with_a_period)
{
    EXPECT_EQ(page_label("1"), "");
    EXPECT_EQ(page_label("2"), "2.");
    EXPECT_EQ(page_label("12-13"), "12-13.");
}

TEST(PageNumbers, inserted_pages_take_letters_like_spreadsheet_columns)
{
    EXPECT_EQ(insert_letters(1), "A");
    EXPECT_EQ(insert_letters(26), "Z");
    // After Z come two letters: 27 is 26 + 1, so AA, and 53 is 2 × 26 + 1, so BA.
    EXPECT_EQ(insert_letters(27), "AA");
    EXPECT_EQ(insert_letters(28), "AB");
    EXPECT_EQ(insert_letters(53), "BA");
}

}

}
