/*
 * Checks the rules on wording and rhythm: transitions, long action, filler such as "we see",
 * camera directions, doubled words, spacing, adverbs and parentheticals. Tests of single blocks
 * compare the issue text and the text after a fix, while rules that work on proportions get
 * generated scripts on either side of their limit. Several inputs are near misses that must stay
 * silent, so loosening a pattern shows up here.
 */
#include "checker/checker_notation.h"

#include <quillane/checker/rules.h>

#include <gtest/gtest.h>

namespace quillane::checker {
namespace {

using namespace notation;

TEST(TransitionFormat, transitions_end_in_to_colon_or_are_a_known_ending)
{
    struct Case {
        std::string text;
        Found expected;
        std::string fixed;
    };
    // Case does not matter to the test, and the fix keeps it: "fade out" only gains its period.
    // "FADE TO BLACK" is a known ending and takes a period, while "CUT TO" ends in TO and takes a
    // colon. For "SMASH INTO" the offer is to make the block action, so its text is the same after
    // the fix.
    Case const cases[] = {
        { "CUT TO:", {}, "(no fix)" },
        { "dissolve to:", {}, "(no fix)" },
        { "FADE OUT.", {}, "(no fix)" },
        { "THE END", {}, "(no fix)" },
        { "CUT TO", { "b0 warning: Transitions end with a colon. [Change to CUT TO:]" }, "CUT TO:" },
        { "fade out", { "b0 warning: This transition ends with a period. [Change to fade out.]" }, "fade out." },
        { "FADE TO BLACK", { "b0 warning: This transition ends with a period. [Change to FADE TO BLACK.]" }, "FADE TO BLACK." },
        { "SMASH INTO", { "b0 warning: \"SMASH INTO\" is not a standard transition. [Make it action]" }, "SMASH INTO" },
    };
    Checking checking;
    for (Case const& row : cases) {
        SCOPED_TRACE(row.text);
        auto script = doc({ transition(row.text) });
        EXPECT_EQ(checking.found(script, "screen/transition-format"), row.expected);
        EXPECT_EQ(checking.fixed_text(script, "screen/transition-format", 0), row.fixed);
    }
}

// Builds the given number of headings and puts a cut after each of the first ones, so a cut stands
// before the following scene. The spelling alternates between "CUT TO:" and "cut to:", so a count
// that minds the case would come out too low.
script::DocumentPtr scenes_with_cuts(int scenes, int cuts)
{
    auto out = std::make_shared<script::Document>();
    out->id = "doc_test";
    for (int i = 0; i < scenes; ++i) {
        out->blocks.push_back(std::make_shared<script::Block const>(heading("INT. ROOM " + std::to_string(i) + " - DAY")));
        if (i < cuts)
            out->blocks.push_back(std::make_shared<script::Block const>(transition(i % 2 ? "cut to:" : "CUT TO:")));
    }
    // Ids follow the final position, so they are set once all blocks are in place. The stored
    // blocks are const, so each is copied, given its id and put back.
    for (std::size_t i = 0; i < out->blocks.size(); ++i) {
        auto copy = *out->blocks[i];
        copy.id = "b" + std::to_string(i);
        out->blocks[i] = std::make_shared<script::Block const>(copy);
    }
    return out;
}

TEST(TransitionOveruse, cut_to_before_more_than_half_the_scenes_is_flagged_once)
{
    Checking checking;
    // Seven of twelve is just over half. The script has 12 + 7 = 19 blocks, and 12 remain once the
    // fix has removed every cut in either spelling.
    auto twelve = scenes_with_cuts(12, 7);
    EXPECT_EQ(checking.found(twelve, "screen/transition-overuse"),
        (Found { "doc suggestion: CUT TO: appears before 7 of 12 scenes. Modern scripts save transitions for emphasis. "
                 "[Remove all CUT TO:]" }));
    auto after = checking.fixed(twelve, "screen/transition-overuse");
    ASSERT_TRUE(after);
    EXPECT_EQ(after->blocks.size(), 12u);
    // Two of five is under half and three of five is over. Four scenes with four cuts stay silent
    // despite the high share, so the rule needs a script of at least five scenes.
    EXPECT_EQ(checking.found(scenes_with_cuts(5, 2), "screen/transition-overuse"), Found {});
    EXPECT_EQ(checking.found(scenes_with_cuts(4, 4), "screen/transition-overuse"), Found {});
    EXPECT_EQ(checking.found(scenes_with_cuts(5, 3), "screen/transition-overuse").size(), 1u);
}

TEST(ActionLength, long_action_is_split_after_the_first_half_of_its_sentences)
{
    // The first two blocks run five lines and are reported, while four lines pass. The second has
    // no sentence endings, so there is no place to split it and no fix is offered.
    auto script = doc({ action("One.\nTwo.\nThree.\nFour.\nFive. "), action("a\nb\nc\nd\ne"), action("a\nb\nc\nd") });
    Checking checking;
    EXPECT_EQ(checking.found(script, "screen/action-length"),
        (Found { "b0 suggestion: This action block runs 5 lines. Break it up so it reads fast. [Split into two paragraphs]",
            "b1 suggestion: This action block runs 5 lines. Break it up so it reads fast." }));
    auto after = checking.fixed(script, "screen/action-length");
    ASSERT_TRUE(after);
    ASSERT_EQ(after->blocks.size(), 4u);
    // Half of five sentences is rounded up, so three stay and two move. The line break at the
    // split and the trailing blank are dropped.
    EXPECT_EQ(after->blocks[0]->text, "One.\nTwo.\nThree.");
    EXPECT_EQ(after->blocks[1]->text, "Four.\nFive.");
    EXPECT_EQ(after->blocks[1]->type, script::BlockType::Action);
    // The new paragraph gets a generated id, recognisable by its prefix, so it cannot clash with
    // the "b0" style ids used in these tests.
    EXPECT_TRUE(after->blocks[1]->id.starts_with("b_"));

    // Italics move with the sentences they are on.
    auto styled = doc({ with_styles(action("Aa.\nBb.\nCc.\nDd.\nEe."), { italic(0, 2), italic(16, 18) }) });
    auto split = checking.fixed(styled, "screen/action-length");
    ASSERT_TRUE(split);
    EXPECT_EQ(split->blocks[0]->styles, (script::StyleRuns { italic(0, 2) }));
    // The second paragraph starts at offset 12 of the old text, after three sentences of three
    // characters and a line break each. The run from 16 to 18 therefore becomes 4 to 6, still on
    // "Ee".
    EXPECT_EQ(split->blocks[1]->styles, (script::StyleRuns { italic(4, 6) }));
}

TEST(WeSee, we_see_and_we_hear_are_cut_and_the_sentence_recapitalised)
{
    struct Case {
        std::string text;
        Found expected;
        std::string fixed;
    };
    // The phrase is matched in either case and across several blanks, and quoted as written. After
    // the cut, sentence starts get a capital: "then" after the period changes too, while
    // "footsteps" in mid-sentence stays small. "Owe seeds" contains the letters "we see" but not
    // as whole words.
    Case const cases[] = {
        { "We see a narrowboat slide out of the fog.",
            { "b0 suggestion: Cut \"We see\" and show it directly. [Remove \"We see\"]" }, "A narrowboat slide out of the fog." },
        { "The door opens and we  hear footsteps. then silence.",
            { "b0 suggestion: Cut \"we  hear\" and show it directly. [Remove \"we  hear\"]" },
            "The door opens and footsteps. Then silence." },
        { "Weasels see nothing. Owe seeds.", {}, "(no fix)" },
    };
    Checking checking;
    for (Case const& row : cases) {
        SCOPED_TRACE(row.text);
        auto script = doc({ action(row.text) });
        EXPECT_EQ(checking.found(script, "style/we-see"), row.expected);
        EXPECT_EQ(checking.fixed_text(script, "style/we-see", 0), row.fixed);
    }
}

TEST(CameraDirections, camera_directions_are_named_as_written_except_in_multi_camera)
{
    // Matching ignores case and allows extra blanks, and the message quotes the text as typed.
    // "closet on" must not pass for "CLOSE ON".
    auto script = doc({ action("CLOSE ON the letter."), action("Her pov shifts."), action("The closet on the left."),
        action("We  pan to the door.") });
    std::string const tail = " is a camera direction. Fine in a shooting script; trim it in a spec.";
    Checking checking;
    EXPECT_EQ(checking.found(script, "style/camera-directions"),
        (Found { "b0 suggestion: \"CLOSE ON\"" + tail, "b1 suggestion: \"pov\"" + tail, "b3 suggestion: \"We  pan\"" + tail }));
    EXPECT_EQ(checking.found(in_format(script, script::FormatId::TvMultiCam), "style/camera-directions"), Found {});
    Rule const* rule = find_rule("style/camera-directions");
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->description, "Spec scripts avoid camera directions; leave shots to the director.");
}

TEST(RepeatedWord, the_first_doubled_word_is_offered_for_removal)
{
    // Only the first doubled word of a block is reported, so "the the end" survives the fix. The
    // pairs in b1 are allowed doublings, b2 is dialogue and exempt, and in b3 "the" is merely the
    // start of other words. In b4 the pair is found across a line break.
    auto script = doc({ action("He opens The the door, the the end."), action("Knock knock. That that. No no."),
        line("the the"), action("there the theory"), heading("INT. HALL\nHALL - DAY") });
    Checking checking;
    EXPECT_EQ(checking.found(script, "style/repeated-word"),
        (Found { "b0 warning: \"The\" is repeated. [Remove the extra \"The\"*]",
            "b4 warning: \"HALL\" is repeated. [Remove the extra \"HALL\"*]" }));
    EXPECT_EQ(checking.fixed_text(script, "style/repeated-word", 0), "He opens The door, the the end.");
}

TEST(Whitespace, double_and_trailing_blanks_are_cleaned)
{
    // Doubled blanks, blanks before a line break and blanks at the end are cleaned. A single tab
    // between words and a tab that indents a line are left alone, as is a block with no text.
    auto script = doc({ action("Lena  waits. \nThen\tgoes. "), action("Fine.\n\tIndented."), page_break() });
    Checking checking;
    EXPECT_EQ(checking.found(script, "style/whitespace"), (Found { "b0 suggestion: Extra spaces. [Clean up spacing]" }));
    EXPECT_EQ(checking.fixed_text(script, "style/whitespace", 0), "Lena waits.\nThen\tgoes.");
}

TEST(Adverbs, three_ly_adverbs_in_one_paragraph)
{
    // Ending in "ly" is not enough: "family", "early" and all five such words in b1 are passed
    // over. The first block has exactly three real adverbs, the least that is reported. The
    // dialogue also has three but is not checked.
    auto script = doc({ action("She slowly, quietly and Carefully opens the family album early."),
        action("Only really daily silly ugly words."), line("Slowly, quietly, carefully.") });
    EXPECT_EQ(Checking().found(script, "style/adverbs"),
        (Found { "b0 suggestion: 3 adverbs (slowly, quietly, Carefully). Stronger verbs read faster." }));
}

TEST(WrylyOveruse, parentheticals_on_more_than_a_third_of_speeches)
{
    // Ten speeches, each a cue and a line, with a parenthetical between them in the first few. The
    // id is taken from the block count before the block is added, so ids run from b0 without gaps.
    auto speeches = [](int parentheticals) {
        auto out = std::make_shared<script::Document>();
        auto add = [&](script::Block made) {
            made.id = "b" + std::to_string(out->blocks.size());
            out->blocks.push_back(std::make_shared<script::Block const>(std::move(made)));
        };
        for (int i = 0; i < 10; ++i) {
            add(cue("LENA"));
            if (i < parentheticals)
                add(paren("(beat)"));
            add(line("Hi."));
        }
        return script::DocumentPtr(out);
    };
    Checking checking;
    // A third of ten speeches is 3.33, so four parentheticals are over the limit and three are
    // under it.
    EXPECT_EQ(checking.found(speeches(4), "style/wryly-overuse"),
        (Found { "doc suggestion: 4 parentheticals across 10 speeches. Let the dialogue carry the tone where you can." }));
    EXPECT_EQ(checking.found(speeches(3), "style/wryly-overuse"), Found {});
}

}
}
