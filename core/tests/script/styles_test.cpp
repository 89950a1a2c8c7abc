/*
 * Checks the style runs that mark stretches of a block's text as bold or italic. A run covers its
 * start but not its end, and positions count UTF-16 code units although the text is stored as
 * UTF-8. Normalising brings runs into one standard form, which set_styles relies on to tell
 * whether anything changed, and replacing a text carries its runs over to the new one. Blocks are
 * shared and constant, so a change makes a new block and no change returns the same pointer.
 */
#include "support/script_builder.h"

#include <quillane/script/styles.h>

#include <gtest/gtest.h>

namespace quillane::script {
namespace {

StyleRun bold(std::size_t start, std::size_t end)
{
    return { .start = start, .end = end, .bold = true };
}

StyleRun italic(std::size_t start, std::size_t end)
{
    return { .start = start, .end = end, .italic = true };
}

// Stores the runs exactly as given, without normalising them, so a test has to pass runs that are
// already in order.
BlockPtr styled(std::string text, StyleRuns runs)
{
    Block made { .id = "b1", .type = BlockType::Action, .text = std::move(text) };
    made.styles = std::move(runs);
    return std::make_shared<Block const>(std::move(made));
}

TEST(StylesTest, normalising_merges_clamps_and_drops)
{
    struct Case {
        char const* name;
        StyleRuns input;
        StyleRuns expected;
    };
    // The sample text "Hello, you" is 10 units long, so a run of 8-30 is cut to 8-10 and one from
    // 12 is dropped. Bold 0-4 over italic 2-6 is split at 2 and 4, which leaves a middle run with
    // both flags.
    Case const cases[] = {
        { "touching runs with the same flags merge", { bold(0, 5), bold(5, 8) }, { bold(0, 8) } },
        { "an empty run vanishes", { italic(3, 3) }, {} },
        { "a run past the end vanishes", { italic(12, 15) }, {} },
        { "a run over the end is cut", { bold(8, 30) }, { bold(8, 10) } },
        { "overlaps split into flag sets", { bold(0, 4), italic(2, 6) },
            { bold(0, 2), { .start = 2, .end = 4, .bold = true, .italic = true }, italic(4, 6) } },
        { "order is restored", { italic(6, 8), bold(0, 2) }, { bold(0, 2), italic(6, 8) } },
        { "a run without flags vanishes", { { .start = 0, .end = 4 } }, {} },
    };
    for (auto const& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(normalise_styles("Hello, you", row.input), row.expected);
    }
    EXPECT_EQ(normalise_styles("", { bold(0, 3) }), StyleRuns {});
}

TEST(StylesTest, positions_count_utf16_code_units)
{
    // "😀" takes two code units, "é" one.
    EXPECT_EQ(normalise_styles("\xF0\x9F\x98\x80" "ab", { bold(0, 9) }), StyleRuns { bold(0, 4) });
    // Five bytes but four code units, so the run must end at 4.
    EXPECT_EQ(normalise_styles("caf\xC3\xA9", { bold(0, 9) }), StyleRuns { bold(0, 4) });
    // The units are "a" at 0, the emoji at 1-3, "b" at 3 and "é" at 4. The literal is broken
    // before "b" because a hex escape takes in as many hex digits as follow, and "b" is one.
    // Counting bytes would cut the emoji apart.
    auto pieces = styled_pieces("a\xF0\x9F\x98\x80" "b\xC3\xA9", { bold(1, 3), italic(4, 5) });
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ(pieces[0], (StyledPiece { "a" }));
    EXPECT_EQ(pieces[1], (StyledPiece { "\xF0\x9F\x98\x80", true }));
    EXPECT_EQ(pieces[2], (StyledPiece { "b" }));
    EXPECT_EQ(pieces[3], (StyledPiece { "\xC3\xA9", false, true }));
}

TEST(StylesTest, set_styles_drops_the_field_when_nothing_remains_and_keeps_identity_when_equal)
{
    BlockPtr plain = styled("Hello", {});
    BlockPtr with_bold = set_styles(plain, { bold(0, 2), bold(2, 5) });
    EXPECT_EQ(with_bold->styles, StyleRuns { bold(0, 5) });
    // Compares pointers, not contents: equal runs must give back the very same block. The runs
    // also match the merged 0-5 form, not the two runs that were passed in.
    EXPECT_EQ(set_styles(with_bold, { bold(0, 5) }), with_bold);
    // The text has five units, so a run from 9 is dropped and the block ends up with no styles at
    // all.
    EXPECT_EQ(set_styles(with_bold, { italic(9, 12) })->styles, StyleRuns {});
    EXPECT_EQ(set_styles(plain, { italic(2, 2) }), plain);
}

TEST(StylesTest, replacing_text_keeps_styles_where_the_text_stayed)
{
    struct Case {
        char const* name;
        std::string before;
        StyleRuns runs;
        std::string after;
        StyleRuns expected;
    };
    // In "a very big dog" the added "very " stands before the italic "big" and joins it, so 2-5
    // grows to 2-10. In "big, old dog" the added ", old" stands before plain text, so the italics
    // stay at 0-3. At the end of a text nothing follows, so "!!" takes the bold before it and 3-6
    // becomes 3-8.
    Case const cases[] = {
        { "a retyped word keeps its italics", "the cat sat", { italic(4, 7) }, "the dog sat", { italic(4, 7) } },
        { "a longer word takes them over", "the cat sat", { italic(4, 7) }, "the tiger sat", { italic(4, 9) } },
        { "text added at the end takes the last style", "Go now", { bold(3, 6) }, "Go now!!", { bold(3, 8) } },
        { "text inserted elsewhere takes the style of what follows", "a big dog", { italic(2, 5) }, "a very big dog",
            { italic(2, 10) } },
        { "text inserted before a plain stretch stays plain", "big dog", { italic(0, 3) }, "big, old dog",
            { italic(0, 3) } },
        { "deleting the styled word loses the run", "the cat sat", { italic(4, 7) }, "the sat", {} },
    };
    for (auto const& row : cases) {
        SCOPED_TRACE(row.name);
        BlockPtr result = replace_text_keeping_styles(styled(row.before, row.runs), row.after);
        EXPECT_EQ(result->text, row.after);
        EXPECT_EQ(result->styles, row.expected);
    }
}

TEST(StylesTest, replacing_with_the_same_text_hands_back_the_block)
{
    BlockPtr original = styled("the cat", { italic(4, 7) });
    // Checks identity again: the same pointer must come back, not an equal copy.
    EXPECT_EQ(replace_text_keeping_styles(original, "the cat"), original);
    BlockPtr plain = styled("plain", {});
    BlockPtr changed = replace_text_keeping_styles(plain, "plainer");
    EXPECT_EQ(changed->text, "plainer");
    EXPECT_TRUE(changed->styles.empty());
}

}
}
