/*
 * Checks how a script's flat list of blocks is read as speeches, how speeches are counted for each
 * speaker, and which other speaker is offered next in a scene. Most checks share the script from
 * two_scenes, which packs the edge cases into one document: a cue before any scene, empty
 * speeches, and dialogue with no cue. The speeches point at blocks, so summarise turns them into
 * plain ids and text that can be compared and printed. The block ids follow position, as the
 * trailing comments show, and the expectations rely on that.
 */
#include "script/script_notation.h"

#include <quillane/script/speeches.h>

#include <gtest/gtest.h>

namespace quillane::script {
namespace {

using namespace notation;

// Holds ids in place of pointers, so two summaries are equal when they name the same blocks, and a
// mismatch can be read.
struct SpeechSummary {
    std::string cue;
    std::string scene;
    std::string heading;
    std::vector<std::string> lines;
    std::size_t words;

    bool operator==(SpeechSummary const&) const = default;
};

// GoogleTest finds this through the type's namespace and uses it to print a failed comparison. A
// speech outside any scene prints "-".
std::ostream& operator<<(std::ostream& out, SpeechSummary const& speech)
{
    out << speech.cue << " in " << (speech.scene.empty() ? "-" : speech.scene) << " \"" << speech.heading << "\" [";
    for (auto const& id : speech.lines)
        out << id << ' ';
    return out << "] " << speech.words << " words";
}

std::vector<SpeechSummary> summarise(std::vector<Speech> const& speeches)
{
    std::vector<SpeechSummary> out;
    for (Speech const& speech : speeches) {
        // The scene may be null, for a speech before the first heading, and becomes an empty
        // string; the cue is read without a check.
        SpeechSummary summary { speech.cue->id, speech.scene ? speech.scene->id : "", speech.heading, {}, speech.words };
        for (BlockPtr const& line : speech.lines)
            summary.lines.push_back(line->id);
        out.push_back(summary);
    }
    return out;
}

// Inserting a block here shifts the ids of all blocks after it, and with them the expectations in
// the tests that use this script.
DocumentPtr two_scenes()
{
    return doc({
        action("Before."),                          // b0
        cue("Narrator"),                            // b1
        line("Once upon a time."),                  // b2
        heading("int. kitchen - night"),            // b3
        cue("LENA"),                                // b4
        paren("(quietly, to herself)"),             // b5
        line("Over here.\nNo \xE2\x80\x94 there."), // b6
        line("Now!"),                               // b7
        action("She waits."),                       // b8
        cue("THEO", "V.O."),                        // b9
        line("   "),                                // b10
        cue("lena "),                               // b11
        heading("EXT. YARD - DAY"),                 // b12
        cue("Theo"),                                // b13
        line("Coming, coming."),                    // b14
        transition("CUT TO:"),                      // b15
        line("stray"),                              // b16
    });
}

TEST(SpeechesTest, a_speech_is_a_cue_and_the_unbroken_lines_under_it)
{
    auto document = two_scenes();
    // The six words of "b4" are five in "b6", where the dash standing alone counts as a word, and
    // one in "b7"; the parenthetical "b5" is listed but not counted. The blank "b10" is listed
    // with no words, and "b11" has no lines because a heading follows it. "b16" belongs to no
    // speech, since the transition ended Theo's.
    std::vector<SpeechSummary> expected = {
        { "b1", "", "", { "b2" }, 4 },
        { "b4", "b3", "INT. KITCHEN - NIGHT", { "b5", "b6", "b7" }, 6 },
        { "b9", "b3", "INT. KITCHEN - NIGHT", { "b10" }, 0 },
        { "b11", "b3", "INT. KITCHEN - NIGHT", {}, 0 },
        { "b13", "b12", "EXT. YARD - DAY", { "b14" }, 2 },
    };
    EXPECT_EQ(summarise(speeches(*document)), expected);
}

TEST(SpeechesTest, speeches_of_a_name_match_its_name_key)
{
    auto document = two_scenes();
    // The leading space and lower case do not matter: the name finds both "LENA" and "lena ".
    auto of_lena = summarise(speeches_of(*document, " lena"));
    ASSERT_EQ(of_lena.size(), 2u);
    EXPECT_EQ(of_lena[0].cue, "b4");
    EXPECT_EQ(of_lena[1].cue, "b11");
    EXPECT_TRUE(speeches_of(*document, "NOBODY").empty());
}

TEST(SpeechesTest, statistics_rank_by_speeches_then_words)
{
    auto document = two_scenes();
    // After the name come speeches, words and scenes. Lena and Theo tie on two speeches, so six
    // words against two decide it. The narrator has more words than Theo but fewer speeches, and
    // so comes last, with no scene to count.
    std::vector<DialogueStatistics> expected = {
        { "LENA", 2, 6, 1 },
        { "THEO", 2, 2, 2 },
        { "NARRATOR", 1, 4, 0 },
    };
    auto actual = dialogue_statistics(*document);
    // Stops here when the sizes differ, since the loop indexes both lists by the expected size.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(actual[i], expected[i]);
    }
}

TEST(SpeechesTest, the_other_speaker_is_the_one_before_the_latest_in_the_scene)
{
    auto document = doc({
        heading("INT. HALL - DAY"), // b0
        cue("A"),                   // b1
        line("One."),               // b2
        cue("B"),                   // b3
        line("Two."),               // b4
        cue("a"),                   // b5
        line("Three."),             // b6
        cue("a"),                   // b7
        line("Four."),              // b8
        heading("INT. ROOM - DAY"), // b9
        cue("C"),                   // b10
        line("Five."),              // b11
        cue(""),                    // b12
    });
    struct Case {
        std::size_t index;
        std::optional<std::string> expected;
    };
    // The index is a block position, and the search looks back from it within the scene. At 4 the
    // cues behind are "B" and then "A", so the answer is "A"; at 2 there is only "A", so there is
    // none. 13 is one past the last block and is still a valid question.
    Case const cases[] = {
        { 0, std::nullopt },
        { 2, std::nullopt },
        { 4, "A" },
        { 6, "B" },
        // The same speaker twice is still one name.
        { 8, "B" },
        // A new scene starts afresh; a cue still being typed names nobody.
        { 11, std::nullopt },
        { 12, std::nullopt },
        { 13, std::nullopt },
    };
    for (auto const& row : cases) {
        SCOPED_TRACE(row.index);
        EXPECT_EQ(other_speaker(*document, row.index), row.expected);
    }
}

}
}
