/*
 * Runs every rule at once over a script of very long blocks and pins the complete, ordered list of
 * issues. A rule that gives up on long input, or starts to report something new on it, changes the
 * list and fails the test. No time is measured here.
 */
#include "checker/checker_notation.h"

#include <gtest/gtest.h>

namespace quillane::checker {
namespace {

using namespace notation;
using script::BlockType;

// Adds whole copies only, so the result may fall short of the length but never exceeds it: "close
// " fits 16,666 times, giving 99,996. Sizes are bytes, and a curly quote takes three. The piece
// must not be empty, or the loop would never end.
std::string repeated(std::string_view piece, std::size_t length = 100'000)
{
    std::string out;
    while (out.size() + piece.size() <= length)
        out += piece;
    return out;
}

// Texts at the block limit shaped to make a backtracking pattern or a nested scan take quadratic time.
// The checker must get through them as through any text (the benchmark measures how fast).
TEST(LongTexts, every_rule_reads_texts_at_the_length_limit)
{
    std::string const dashes = repeated(" -");
    std::string const we = repeated("we ");
    // The two cues agree until the final "X", so comparing the names means reading them to the
    // end.
    auto script = doc({
        heading("INT" + repeated(" ", 50'000) + repeated("-", 49'000) + " NIGHT"),
        heading("INT. " + repeated("A -- ")),
        heading(repeated("i / ")),
        action(we),
        action(repeated("close ")),
        action("the " + repeated(" ", 99'000) + "the"),
        action(repeated("slowly ")),
        cue(repeated("LENA")),
        cue(repeated("LENA") + "X"),
        paren("(" + repeated("Word ") + ".)"),
        transition(dashes),
        block(BlockType::Paragraph, repeated("\u201C")),
    });
    Checking checking;
    Issues issues = checking.issues(script);
    std::vector<std::string> rules;
    for (Issue const& issue : issues)
        rules.push_back(issue.rule_id + "@" + issue.block_id.value_or("doc"));
    // The document-wide issue comes first, then the blocks in script order. Repeats are kept: b9
    // breaks the parenthetical rule twice. The unclosed quotes in b11 report nothing, since this
    // is not a prose format.
    EXPECT_EQ(rules,
        (std::vector<std::string> {
            // Over 125 pages.
            "format/length@doc",
            "screen/scene-heading-prefix@b0",
            "screen/scene-heading-time@b0",
            "screen/empty-scene@b0",
            "style/whitespace@b0",
            "screen/scene-heading-time@b1",
            "screen/empty-scene@b1",
            "style/whitespace@b1",
            "screen/scene-heading-prefix@b2",
            "screen/scene-heading-time@b2",
            "style/whitespace@b2",
            "style/repeated-word@b3",
            "screen/action-length@b3",
            "style/whitespace@b3",
            "style/repeated-word@b4",
            "screen/action-length@b4",
            "style/whitespace@b4",
            "style/repeated-word@b5",
            "style/whitespace@b5",
            "style/repeated-word@b6",
            "screen/action-length@b6",
            "style/whitespace@b6",
            "style/adverbs@b6",
            "screen/character-without-dialogue@b7",
            "screen/character-introduction@b7",
            "screen/character-without-dialogue@b8",
            "screen/character-consistency@b8",
            "screen/character-introduction@b8",
            "style/repeated-word@b9",
            "screen/parenthetical-format@b9",
            "screen/parenthetical-format@b9",
            "screen/transition-format@b10",
        }));
    // Block 5, first fix, third issue of this rule, because b3 and b4 have repeated words before
    // it. Removing the second "the" also removes the 99,000 blanks between them.
    EXPECT_EQ(checking.fixed_text(script, "style/repeated-word", 5, 0, 2), "the");
}

}
}
