/*
 * Checks learning and forgetting words, where the same pointer comes back if the word list does
 * not change.
 */
#include "support/script_builder.h"

#include <quillane/script/dictionary.h>

#include <gtest/gtest.h>

namespace quillane::script {
namespace {

using Words = std::vector<std::string>;

TEST(DictionaryTest, words_are_normalised_sorted_and_unique)
{
    DocumentPtr empty = testing::document({});
    DocumentPtr one = learn_word(empty, "  Lena\xE2\x80\x99s ");
    EXPECT_EQ(one->dictionary, (Words { "lena's" }));
    DocumentPtr two = learn_word(learn_word(one, "AVENUE"), "\xC3\x89tienne");
    // The accented word sorts last because its first letter lies beyond ASCII.
    EXPECT_EQ(two->dictionary, (Words { "avenue", "lena's", "\xC3\xA9tienne" }));
    EXPECT_EQ(learn_word(two, "Avenue"), two);
    EXPECT_EQ(learn_word(two, "   "), two);
    // A word of 65 letters is refused whole, not cut.
    EXPECT_EQ(learn_word(two, std::string(65, 'a')), two);
}

TEST(DictionaryTest, forgetting_removes_the_word_and_the_empty_list)
{
    DocumentPtr one = learn_word(testing::document({}), "Lena");
    EXPECT_EQ(forget_word(one, "bob"), one);
    DocumentPtr none = forget_word(one, " LENA ");
    // The list goes away with its last word, so no empty one is left to be written.
    EXPECT_FALSE(none->dictionary);
}

}
}
