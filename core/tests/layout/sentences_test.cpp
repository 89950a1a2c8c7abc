/*
 * Compares the pieces a text is cut into with the expected ones, each keeping its end marks and
 * the white space after them.
 */
#include <quillane/layout/sentences.h>

#include <gtest/gtest.h>

namespace quillane::layout {

namespace {

TEST(Sentences, keep_marks_closing_quotes_and_white_space_and_give_back_the_whole_text)
{
    struct Case {
        std::string text;
        std::vector<std::string_view> pieces;
    };
    // A run of marks such as "?!" ends one sentence, not two. Empty text gives one empty piece, so
    // a caller always gets at least one here.
    Case const cases[] {
        { "Run! \"Now?\" she says.", { "Run! ", "\"Now?\" ", "she says." } },
        { "Wait... what?! (Really.) Yes.", { "Wait... ", "what?! ", "(Really.) ", "Yes." } },
        { "She said \xE2\x80\x9CGo.\xE2\x80\x9D Then left", { "She said \xE2\x80\x9CGo.\xE2\x80\x9D ", "Then left" } },
        // An opening ellipsis goes with the sentence that follows it.
        { "...and then. More", { "...and then. ", "More" } },
        { "No marks here", { "No marks here" } },
        { "", { "" } },
    };
    for (auto const& row : cases) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(sentences(row.text), row.pieces);
    }
}

}

}
