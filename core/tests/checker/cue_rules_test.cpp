/*
 * Tests the rules about character cues, dialogue and parentheticals, each run alone by its id so
 * that other rules add no issues. A test builds a short document from notation helpers, where "b3"
 * in an expected issue is the block at index 3. Checking::found gives the issues as text, and
 * fixed or fixed_text applies one chosen fix to show the resulting blocks. The documents mix
 * faulty blocks with correct ones, so a rule that reports too much fails as well.
 */
#include "checker/checker_notation.h"

#include <gtest/gtest.h>

namespace quillane::checker {
namespace {

using namespace notation;

TEST(ExtensionFormat, extensions_take_their_standard_spelling)
{
    auto script = doc({ cue("DESMOND", "o.s."), line("Forty years."), cue("LENA", "V.O."), line("Hi."),
        cue("MAX", "whispering"), line("Psst.") });
    Checking checking;
    // "V.O." is already standard and gives no issue. An extension with no standard spelling, such
    // as "whispering", is just put in capitals.
    EXPECT_EQ(checking.found(script, "screen/extension-format"),
        (Found { "b0 warning: Write the extension as (O.S.). [Change to (O.S.)]",
            "b4 warning: Write the extension as (WHISPERING). [Change to (WHISPERING)]" }));
    auto after = checking.fixed(script, "screen/extension-format");
    // fixed() gives null when there is no such issue or fix, so this has to stop the test before
    // the blocks are read.
    ASSERT_TRUE(after);
    EXPECT_EQ(after->blocks[0]->extension, "O.S.");
    EXPECT_EQ(after->blocks[0]->text, "DESMOND");
}

TEST(CharacterWithoutDialogue, a_cue_needs_dialogue_after_its_parentheticals)
{
    // A parenthetical alone doesn't count as speech: MAX's is followed by action and so his cue is
    // reported, while LENA's leads to dialogue. ODILE's cue ends the document, which counts as no
    // dialogue.
    auto script = doc({ cue("LENA"), paren("(beat)"), line("Go."), cue("MAX"), paren("(beat)"), action("He leaves."),
        cue("ODILE") });
    std::string const message = " error: This character cue has no dialogue under it. [Make it action]";
    Checking checking;
    EXPECT_EQ(checking.found(script, "screen/character-without-dialogue"), (Found { "b3" + message, "b6" + message }));
    auto after = checking.fixed(script, "screen/character-without-dialogue");
    ASSERT_TRUE(after);
    EXPECT_EQ(after->blocks[3]->type, script::BlockType::Action);
    EXPECT_EQ(after->blocks[3]->text, "MAX");
}

TEST(OrphanDialogue, dialogue_and_parentheticals_need_a_cue_above)
{
    // A run of orphans is reported once, at its start: "Still here." follows the orphan at b6 and
    // gets no issue. The "(beat)" after LENA's line still belongs to her speech.
    auto script = doc({ line("Hello?"), cue("LENA"), paren("(quiet)"), line("Here."), paren("(beat)"), action("Rain."),
        paren("(softly)"), line("Still here.") });
    EXPECT_EQ(Checking().found(script, "screen/orphan-dialogue"),
        (Found { "b0 error: This dialogue has no character cue above it. [Make it action]",
            "b6 error: This parenthetical has no character cue above it. [Make it action]" }));
}

TEST(ParentheticalFormat, parentheses_lowercase_and_no_closing_period)
{
    struct Case {
        std::string text;
        Found expected;
    };
    // A single closing period is dropped, as in "(beat.)", but the abbreviation "a.m." and the
    // double dots of "wait.." are kept. Two faults in one parenthetical give two issues.
    Case const cases[] = {
        { "(Not looking up.)",
            { "b2 warning: Write it as (Not looking up). [Change to (Not looking up)]",
                "b2 suggestion: Parentheticals usually start lowercase: (not looking up). [Change to (not looking up)*]" } },
        { "(a.m.)", {} },
        { "(wait..)", {} },
        { "(beat.)", { "b2 warning: Write it as (beat). [Change to (beat)]" } },
        { "beat", { "b2 warning: Write it as (beat). [Change to (beat)]" } },
        { "(  beat )", { "b2 warning: Write it as (beat). [Change to (beat)]" } },
        // A name: a possessive, or a character of the script.
        { "(Max's idea)", {} },
        { "(Lena looks away)", {} },
        { "(I mean it)", {} },
        { "(to Lena, then back to the screen door)",
            { "b2 suggestion: Long parentheticals read as action. Consider moving this into an action line. [Make it action]" } },
    };
    Checking checking;
    for (Case const& row : cases) {
        SCOPED_TRACE(row.text);
        // The LENA cue is what makes "Lena" a known name, so the capital in "(Lena looks away)" is
        // accepted. The tested parenthetical is third, hence b2.
        auto script = doc({ cue("LENA"), line("Hi."), paren(row.text), line("Bye.") });
        EXPECT_EQ(checking.found(script, "screen/parenthetical-format"), row.expected);
    }
    auto script = doc({ cue("ODILE"), paren("(Not looking up.)"), line("Late.") });
    // The last argument picks the issue: 0 is the warning, 1 the suggestion. The suggestion's fix
    // removes the period as well as the capital, so either one alone leaves a well-formed
    // parenthetical.
    EXPECT_EQ(checking.fixed_text(script, "screen/parenthetical-format", 1, 0, 0), "(Not looking up)");
    EXPECT_EQ(checking.fixed_text(script, "screen/parenthetical-format", 1, 0, 1), "(not looking up)");
}

TEST(DualDialogue, a_dual_speech_sits_right_after_another_speech)
{
    // MAX's dual cue directly follows LENA's speech and passes; LENA's follows action.
    auto script = doc({ action("They shout."), cue("LENA", std::nullopt, true), line("Now!"), cue("MAX", std::nullopt, true),
        line("Never!") });
    Checking checking;
    EXPECT_EQ(checking.found(script, "screen/dual-dialogue"),
        (Found { "b1 error: Dual dialogue must sit right after another character's speech. [Remove dual dialogue]" }));
    auto after = checking.fixed(script, "screen/dual-dialogue");
    ASSERT_TRUE(after);
    EXPECT_EQ(after->blocks[1]->dual, false);
}

TEST(CharacterConsistency, rarer_spellings_of_a_name_are_flagged_for_review)
{
    // Cues are counted by spelling in capitals: MARCUS three times against MARKUS once, so the
    // rarer one is flagged. MR SMITH differs in punctuation alone and gets a warning instead of a
    // suggestion. BOB and ROB, or LENA and LEON, occur once each and are left as different people.
    auto script = doc({ cue("MARCUS"), cue("Markus"), cue("MARCUS"), cue("MARCUS"), cue("MR. SMITH"), cue("MR SMITH"),
        cue("MR. SMITH"), cue("BOB"), cue("ROB"), cue("LENA"), cue("LEON") });
    Checking checking;
    EXPECT_EQ(checking.found(script, "screen/character-consistency"),
        (Found { "b1 suggestion: \"MARKUS\" may be a misspelling of \"MARCUS\". [Rename to MARCUS*]",
            "b5 warning: \"MR SMITH\" may be a misspelling of \"MR. SMITH\". [Rename to MR. SMITH*]" }));
    EXPECT_EQ(checking.fixed_text(script, "screen/character-consistency", 1), "MARCUS");
    // The same pointer comes back because both renames are marked for review, even the one on a
    // warning.
    EXPECT_EQ(checking.fixing_all(script, "screen/character-consistency").document, script);
}

TEST(CharacterConsistency, names_with_no_latin_letters_or_digits_are_compared_only_by_spelling)
{
    // ЛЕНА, ОЛЕГ and 小明 all strip to nothing; they are three people. ЛЕНА and ЛЕНЯ differ in one letter.
    auto script = doc({ cue("\u041B\u0415\u041D\u0410"), cue("\u041E\u041B\u0415\u0413"), cue("\u5C0F\u660E"),
        cue("\u041B\u0415\u041D\u0410"), cue("\u041B\u0415\u041D\u042F") });
    // The spelling used once is flagged against the one used twice. Comparing the stripped forms
    // would make all five cues look alike.
    EXPECT_EQ(Checking().found(script, "screen/character-consistency"),
        (Found { "b4 suggestion: \"\u041B\u0415\u041D\u042F\" may be a misspelling of \"\u041B\u0415\u041D\u0410\". "
                 "[Rename to \u041B\u0415\u041D\u0410*]" }));
}

TEST(CharacterIntroduction, a_speaking_character_first_appears_in_caps_in_the_action)
{
    // LENA is named in the action without capitals, so there is a word to fix. "Maxine" doesn't
    // count as a mention of MAX, so his issue has no fix. ODILE is introduced properly, the
    // voice-over NARRATOR needs no introduction, and LENA's second cue isn't reported again.
    auto script = doc({
        action("Lena walks in. Maxine follows."),
        cue("LENA"), line("Hi."),
        action("ODILE (60s) waits."),
        cue("ODILE"), line("Late."),
        cue("NARRATOR", "v.o."), line("Once."),
        cue("MAX"), line("Me too."),
        cue("LENA"), line("Again."),
    });
    Checking checking;
    EXPECT_EQ(checking.found(script, "screen/character-introduction"),
        (Found { "b1 suggestion: LENA speaks before being introduced in CAPS in the action. [Capitalize LENA in the intro]",
            "b8 suggestion: MAX speaks before being introduced in CAPS in the action." }));
    // The issue sits on the cue at b1, but its fix edits the action at b0.
    EXPECT_EQ(checking.fixed_text(script, "screen/character-introduction", 0), "LENA walks in. Maxine follows.");
}

}
}
