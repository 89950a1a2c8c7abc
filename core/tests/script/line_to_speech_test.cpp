/*
 * Reads action lines such as "LENA (V.O.): Over here." as speeches and turns them into a cue
 * followed by dialogue. read_name_line looks at the text alone and answers nothing when the line
 * isn't a speech. convert_name_line also looks at the block's type and answers with edits, which
 * the tests run through apply_edits to see the resulting script.
 */
#include "script/script_notation.h"
#include "support/fixed_environment.h"

#include <quillane/script/line_to_speech.h>

#include <gtest/gtest.h>

namespace quillane::script {
namespace {

using namespace notation;
constexpr auto none = std::nullopt;

TEST(LineToSpeechTest, name_lines_read_as_name_extension_and_line)
{
    struct Case {
        std::string text;
        NameLine expected;
    };
    // Spaces around the name, the extension and the spoken text are trimmed, but line breaks
    // inside the text stay. An empty pair of brackets counts as no extension. A name may have 31
    // characters, and the last row shows that the 200 spaces before the colon don't count towards
    // them.
    Case const cases[] = {
        { "LENA: Over here.", { "LENA", none, "Over here." } },
        { "LENA (V.O.): Over here.", { "LENA", "V.O.", "Over here." } },
        { "LENA ( v.o. ):   hi  ", { "LENA", "v.o.", "hi" } },
        { "LENA   :hi", { "LENA", none, "hi" } },
        { "DR. O'NEIL-SMITH 2: Yes.", { "DR. O'NEIL-SMITH 2", none, "Yes." } },
        { "LENA:\nFirst line.\nSecond line.\n", { "LENA", none, "First line.\nSecond line." } },
        { "LENA (): hi", { "LENA", none, "hi" } },
        { "JOS\xC3\x89: Hola.", { "JOS\xC3\x89", none, "Hola." } },
        // TO is refused only as a word of its own.
        { "PLUTO: Woof.", { "PLUTO", none, "Woof." } },
        { "ACTOR: Me.", { "ACTOR", none, "Me." } },
        { std::string(31, 'A') + ": hi", { std::string(31, 'A'), none, "hi" } },
        { "ABCDEFGHIJ ABCDEFGHIJ ABCDEFGHI" + std::string(200, ' ') + ": hi",
            { "ABCDEFGHIJ ABCDEFGHIJ ABCDEFGHI", none, "hi" } },
    };
    for (auto const& row : cases) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(read_name_line(row.text), row.expected);
    }
}

TEST(LineToSpeechTest, lines_that_are_not_speeches_stay_action)
{
    // A line is refused when TO stands as the last word, also after a hyphen, when the name has
    // small letters or starts with a digit, when nothing follows the colon, or when a bracket is
    // left open or followed by more words. A name of 32 characters is one too long. The remaining
    // rows are headings, transitions and titles that would otherwise pass as names in capitals.
    std::string const cases[] = {
        "CUT TO: the street",
        "SMASH TO: black",
        "MR TO: hi",
        "JEAN-TO: hi",
        "Lena: hi",
        "LENA said: hi",
        "1LENA: hi",
        "LENA:",
        "LENA:   \n ",
        "LENA (V.O.: hi",
        "LENA (V.O.) hi: there",
        std::string(32, 'A') + ": hi",
        "INT: the kitchen",
        "EXT: yard",
        "FADE IN: black",
        "FADE OUT: black",
        "SUPER: Paris, 1942",
        "TITLE CARD: Ten years later",
        "BACK TO SCENE: as before",
        "MOMENTS LATER: again",
        "SERIES OF SHOTS: a",
        "END FLASHBACK: b",
        "ACT: one",
        "ACT ONE: the start",
        "ACT 2: again",
        "COLD OPEN: night",
        "THE END: yes",
        "",
    };
    for (auto const& text : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(read_name_line(text), std::nullopt);
    }
    // "ACT" and one word is an act break; two words may be a name.
    EXPECT_NE(read_name_line("ACT ONE GUY: hi"), std::nullopt);
}

// The document after the conversion's edits, through the real edit list.
DocumentPtr converted(DocumentPtr const& document, std::size_t index, IdMaker& ids, std::string* dialogue_id = nullptr)
{
    // The conversion only describes edits. When there is none, the input document itself is
    // returned.
    auto conversion = convert_name_line(*document->blocks[index], ids);
    if (!conversion)
        return document;
    if (dialogue_id)
        *dialogue_id = conversion->dialogue_id;
    EditOutcome outcome = apply_edits(document, conversion->edits);
    // This is EXPECT because the ASSERT macros return without a value and can't be used in a
    // function that returns one.
    EXPECT_TRUE(outcome.ok()) << outcome.error;
    return outcome.document;
}

TEST(LineToSpeechTest, converting_an_action_block_makes_a_cue_and_a_new_dialogue)
{
    testing::FixedEnvironment environment;
    IdMaker ids(environment);
    // "LENA" italic, "here" bold.
    Block action = with_styles(notation::action("LENA: Over here."), { italic(0, 4), bold(11, 15) });
    // The revision mark shows which half inherits the block's other fields: the cue keeps it and
    // the new dialogue starts without one.
    action.revision = "blue";
    auto document = doc({ heading("INT. HALL - DAY"), action, notation::action("Later.") });

    std::string dialogue_id;
    auto after = converted(document, 1, ids, &dialogue_id);
    ASSERT_EQ(after->blocks.size(), 4u);
    // Starting from the original block means that the id, the revision and all other fields must
    // survive; only the type, text and styles may differ.
    Block expected_cue = *document->blocks[1];
    expected_cue.type = BlockType::Character;
    expected_cue.text = "LENA";
    expected_cue.styles = { italic(0, 4) };
    EXPECT_EQ(*after->blocks[1], expected_cue);

    Block const& dialogue = *after->blocks[2];
    EXPECT_EQ(dialogue.id, dialogue_id);
    EXPECT_EQ(dialogue.id.substr(0, 2), "b_");
    EXPECT_EQ(dialogue.type, BlockType::Dialogue);
    EXPECT_EQ(dialogue.text, "Over here.");
    // The spoken text starts at 6 in the original line, after the name, the colon and a space. The
    // bold run 11–15 therefore moves to 5–9, while the italic run on the name stays with the cue.
    EXPECT_EQ(dialogue.styles, (StyleRuns { bold(5, 9) }));
    EXPECT_EQ(dialogue.revision, std::nullopt);
    EXPECT_EQ(after->blocks[3], document->blocks[2]);
}

TEST(LineToSpeechTest, only_action_blocks_that_read_as_name_lines_convert)
{
    testing::FixedEnvironment environment;
    IdMaker ids(environment);
    // The first block has fitting text but is dialogue, the second is action but reads as a
    // transition, and only the third meets both conditions.
    auto document = doc({ line("LENA: hi"), notation::action("CUT TO: the street"), notation::action("LENA (V.O.): hi") });
    EXPECT_FALSE(convert_name_line(*document->blocks[0], ids));
    EXPECT_FALSE(convert_name_line(*document->blocks[1], ids));
    auto after = converted(document, 2, ids);
    ASSERT_EQ(after->blocks.size(), 4u);
    EXPECT_EQ(after->blocks[2]->extension, "V.O.");
    EXPECT_TRUE(after->blocks[2]->styles.empty());
    EXPECT_EQ(after->blocks[3]->text, "hi");
}

TEST(LineToSpeechTest, long_lines_read_correctly)
{
    // The lines are about 100,000 characters long, with the length in a different place each time:
    // spaces before the colon, an unclosed bracket, letters without a colon, and spaces before the
    // spoken text.
    EXPECT_EQ(read_name_line("LENA" + std::string(99'990, ' ') + ": hi"), (NameLine { "LENA", none, "hi" }));
    EXPECT_EQ(read_name_line("LENA (" + std::string(99'990, 'x')), none);
    EXPECT_EQ(read_name_line(std::string(100'000, 'A')), none);
    EXPECT_EQ(read_name_line("A:" + std::string(99'990, ' ') + "b"), (NameLine { "A", none, "b" }));
}

}
}
