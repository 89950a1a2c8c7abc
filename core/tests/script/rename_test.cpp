/*
 * Renames a character across cues, dialogue, action and two-column rows, and checks the new text,
 * the number of replacements and the style runs that have to move with the text. Block positions
 * in the expectations follow the order in which each script is written. Untouched blocks are
 * compared by pointer, which shows that they are shared with the input and not copied. The last
 * test uses very long text to exercise the search itself.
 */
#include "script/script_notation.h"

#include <quillane/script/rename.h>

#include <gtest/gtest.h>

namespace quillane::script {
namespace {

using namespace notation;

// The video column lives in the block's ordinary text and the audio column in a field of its own,
// so a rename has to visit both.
Block av_row(std::string video, std::string audio)
{
    Block out = block(BlockType::AvRow, std::move(video));
    out.audio = std::move(audio);
    return out;
}

TEST(RenameTest, renaming_changes_cues_and_whole_words_in_the_case_they_were_written)
{
    auto document = doc({
        heading("INT. THEO'S ROOM - DAY"),                                                                 // b0
        action("Theo enters. THEO'S hat falls; theo laughs. Theodore watches. O'Theo? Mc2Theo. Theo_"),   // b1
        cue("THEO", "V.O."),                                                                              // b2
        line("I'm Theo."),                                                                                // b3
        cue(" theo "),                                                                                    // b4
        cue("THEODORE"),                                                                                  // b5
        page_break(),                                                                                     // b6
        av_row("THEO waves", "VO: Theo says hi"),                                                         // b7
        cue("THEO'S MOM"),                                                                                // b8
    });
    // Both names carry a stray blank, which must be trimmed before matching and before insertion.
    // The count of 9 is four in b1, one each in b2, b3 and b4, and two in b7.
    CharacterRename result = rename_character(document, " Theo", "Teddy ");
    EXPECT_EQ(result.count, 9u);
    auto const& blocks = result.document->blocks;
    ASSERT_EQ(blocks.size(), 9u);
    // A letter, digit or apostrophe directly before the name prevents a match, as does a letter
    // directly after it. A following apostrophe or underscore does not, so THEO'S and Theo_ are
    // both renamed.
    EXPECT_EQ(blocks[1]->text, "Teddy enters. TEDDY'S hat falls; teddy laughs. Theodore watches. O'Theo? Mc2Theo. Teddy_");
    EXPECT_EQ(blocks[2]->text, "TEDDY");
    EXPECT_EQ(blocks[2]->extension, "V.O.");
    EXPECT_EQ(blocks[3]->text, "I'm Teddy.");
    // This cue was written in lower case with blanks around it; it still matches, and comes out in
    // capitals without the blanks.
    EXPECT_EQ(blocks[4]->text, "TEDDY");
    EXPECT_EQ(blocks[7]->text, "TEDDY waves");
    EXPECT_EQ(blocks[7]->audio, "VO: Teddy says hi");
    // Headings, page breaks and other characters' cues are left as they are, shared with the input.
    for (std::size_t kept : { 0, 5, 6, 8 }) {
        SCOPED_TRACE(kept);
        EXPECT_EQ(blocks[kept], document->blocks[kept]);
    }
    // The input document must keep its old text, since the rename works on new blocks.
    EXPECT_EQ(document->blocks[1]->text.substr(0, 4), "Theo");
}

TEST(RenameTest, mixed_case_occurrences_get_every_word_capitalised)
{
    auto document = doc({ action("Mary Jane waves. MARY JANE runs. mary jane. MaRy JaNe.") });
    // The case comes from each occurrence and not from the new name as typed. All capitals stay
    // capitals and all lower case stays lower; other mixtures, such as MaRy JaNe, become Anna Lee.
    CharacterRename result = rename_character(document, "mary jane", "ANNA LEE");
    EXPECT_EQ(result.count, 4u);
    EXPECT_EQ(result.document->blocks[0]->text, "Anna Lee waves. ANNA LEE runs. anna lee. Anna Lee.");
}

TEST(RenameTest, renaming_nothing_returns_the_document_itself)
{
    auto document = doc({ cue("LENA"), line("Theo is late.") });
    struct Case {
        std::string_view old_name;
        std::string_view new_name;
    };
    // In order: a name that does not occur, an empty old name, a blank new name, a name that
    // differs only in case from the cue already there, and a fragment that only matches the start
    // of Theo.
    Case const cases[] = {
        { "MARTA", "ANNA" },
        { "", "ANNA" },
        { "LENA", "  " },
        { "Lena", "LENA" },
        { "the", "A" },
    };
    for (auto const& row : cases) {
        SCOPED_TRACE(row.old_name);
        CharacterRename result = rename_character(document, row.old_name, row.new_name);
        EXPECT_EQ(result.count, 0u);
        EXPECT_EQ(result.document, document);
    }
}

TEST(RenameTest, a_renamed_word_keeps_its_style_and_the_rest_keeps_theirs)
{
    // "Theo" italic at the start, "said" bold in the middle, "theo" underlined at the end.
    StyleRun underline { 16, 20, false, false, true };
    auto document = doc({ with_styles(action("Theo said hi to theo"), { italic(0, 4), bold(5, 9), underline }) });
    CharacterRename result = rename_character(document, "THEO", "Teddy");
    ASSERT_EQ(result.count, 2u);
    Block const& renamed = *result.document->blocks[0];
    EXPECT_EQ(renamed.text, "Teddy said hi to teddy");
    // Run ends are exclusive. Teddy is one letter longer than Theo, so the first replacement moves
    // this run's start from 16 to 17, and the second adds another letter to its end, from 20 to
    // 22.
    StyleRun new_underline { 17, 22, false, false, true };
    EXPECT_EQ(renamed.styles, (StyleRuns { italic(0, 5), bold(6, 10), new_underline }));
}

TEST(RenameTest, a_plain_word_inside_styled_text_takes_the_style_around_it)
{
    // "Dear Theo" bold throughout; a shorter name keeps the run whole.
    auto document = doc({ with_styles(action("Dear Theo, hi"), { bold(0, 10) }) });
    CharacterRename result = rename_character(document, "theo", "Al");
    ASSERT_EQ(result.count, 1u);
    EXPECT_EQ(result.document->blocks[0]->text, "Dear Al, hi");
    // The bold run also covers the comma, hence its end at 10. Al is two letters shorter than
    // Theo, which brings the end to 8.
    EXPECT_EQ(result.document->blocks[0]->styles, (StyleRuns { bold(0, 8) }));
}

TEST(RenameTest, renaming_in_a_long_text_finds_every_word)
{
    std::string text;
    std::string expected;
    for (int i = 0; i < 10'000; ++i) {
        text += "Theo ";
        expected += "Teddy ";
    }
    auto document = doc({ action(text) });
    CharacterRename result = rename_character(document, "THEO", "Teddy");
    EXPECT_EQ(result.count, 10'000u);
    EXPECT_EQ(result.document->blocks[0]->text, expected);

    // A name that almost matches over and over.
    std::string near_misses(99'990, 'a');
    auto long_block = doc({ action(near_misses) });
    // The name is 500 letters a followed by a b, and the text has no b at all. A search that
    // started over at every position would compare up to 500 letters each time, close to fifty
    // million in total.
    EXPECT_EQ(rename_character(long_block, std::string(500, 'a') + "b", "X").count, 0u);
}

}
}
