/*
 * Checks how two drafts are compared, from the whole script down to words. Scenes are paired
 * first, then the lines within a pair are aligned, and a line that was partly rewritten is broken
 * into runs of kept, cut and added words. The helpers turn the results into short strings so that
 * a whole comparison fits in one expected value. Later tests call the inner steps directly,
 * including their behaviour on inputs too large to align.
 */
#include "formats/draft_notation.h"

#include <quillane/formats/compare.h>

#include <gtest/gtest.h>

namespace quillane::formats {
namespace {

using testing::draft;

// Each entry as "mark number heading [was old heading]: line marks", e.g. "changed 5 INT. A - NIGHT
// [INT. A - DAY]: same same".
std::string summary(Comparison const& comparison)
{
    std::string out;
    for (auto const& entry : comparison.entries) {
        if (!out.empty())
            out += " | ";
        out += std::string(mark_id(entry.mark)) + ' ';
        if (entry.number)
            out += *entry.number + ' ';
        out += entry.heading;
        if (entry.old_heading)
            out += " [" + *entry.old_heading + ']';
        out += ':';
        for (auto const& line : entry.lines)
            out += ' ' + std::string(mark_id(line.mark));
    }
    return out;
}

// The first four numbers count scenes and the last two count words.
std::string counts(Comparison const& c)
{
    return std::to_string(c.changed) + " rewritten, " + std::to_string(c.added) + " new, " + std::to_string(c.cut)
        + " cut, " + std::to_string(c.same) + " the same; " + std::to_string(c.words_added) + " in, "
        + std::to_string(c.words_cut) + " out";
}

// Kept runs stand in plain brackets, added ones after "+" and cut ones after "-".
std::string runs_of(std::vector<WordRun> const& runs)
{
    std::string out;
    for (auto const& run : runs) {
        if (!out.empty())
            out += ' ';
        out += run.mark == ChangeMark::Same ? "" : run.mark == ChangeMark::Added ? "+" : "-";
        out += '[' + run.text + ']';
    }
    return out;
}

TEST(CompareTest, normalising_keeps_letters_and_digits_of_every_alphabet)
{
    // Capitals are lowered, punctuation goes, and any stretch of blanks and marks becomes one
    // space, so the slash separates two words. Accents stay. Text made of punctuation alone comes
    // out empty.
    EXPECT_EQ(normalise_text("  INT. CAFÉ – DAY!! "), "int café day");
    EXPECT_EQ(normalise_text("ΣΠΊΤΙ/Москва 12"), "σπίτι москва 12");
    EXPECT_EQ(normalise_text("नमस्ते दुनिया"), "नमस्ते दुनिया"); // vowel signs stay in their word
    EXPECT_EQ(normalise_text("ᲡᲐᲮᲚᲘ"), "სახლი");
    EXPECT_EQ(normalise_text("..."), "");
}

TEST(CompareTest, a_document_against_itself_is_all_the_same)
{
    // In this notation "#1|" starts a heading with its number, "@" a character cue and "=" a line
    // of dialogue, and other text stands for itself. "FADE IN:" comes before the first scene and
    // is unchanged, so the summary leaves it out.
    auto doc = draft("o", { "FADE IN:", "#1|INT. HOUSE - DAY", "Rain on the glass.", "@ANNA", "=Close it.",
        "#2|EXT. STREET - NIGHT", "Cars pass." });
    auto comparison = compare_drafts(*doc, *doc);
    EXPECT_EQ(summary(comparison), "same 1 INT. HOUSE - DAY: same same same | same 2 EXT. STREET - NIGHT: same");
    EXPECT_EQ(counts(comparison), "0 rewritten, 0 new, 0 cut, 2 the same; 0 in, 0 out");
}

TEST(CompareTest, the_text_outside_scenes)
{
    // Without headings on either side, one entry covers the whole script.
    auto old_doc = draft("o", { "A man walks.", "He stops." });
    auto new_doc = draft("n", { "A man walks.", "He runs." });
    EXPECT_EQ(summary(compare_drafts(*old_doc, *new_doc)), "changed The script: same changed");
    EXPECT_EQ(summary(compare_drafts(*old_doc, *old_doc)), "same The script: same same");

    // Before the first scene: listed only when it changed, and never counted.
    auto a = draft("o", { "TEASER", "#INT. A - DAY", "Hello there." });
    auto b = draft("n", { "COLD OPEN", "#INT. A - DAY", "Hello there." });
    auto comparison = compare_drafts(*a, *b);
    // The opening line adds "COLD OPEN" and cuts "TEASER". These words reach the totals, two in
    // and one out, although the entry is not counted as a scene.
    EXPECT_EQ(summary(comparison), "changed Before the first scene: cut added | same INT. A - DAY: same");
    EXPECT_EQ(counts(comparison), "0 rewritten, 0 new, 0 cut, 1 the same; 2 in, 1 out");
}

TEST(CompareTest, scenes_are_matched_in_order_by_similarity)
{
    struct Row {
        char const* name;
        std::initializer_list<std::string_view> old_lines;
        std::initializer_list<std::string_view> new_lines;
        char const* expected;
    };
    // A pair needs a similarity of at least 0.35. The kitchen rewrite falls short of that without
    // numbers but passes with the 0.25 for a kept number, so its own similarity lies between 0.10
    // and 0.35. Where unmatched scenes meet at one place, the added one is listed before the cut
    // one. Headings are compared and shown in capitals, so a change of case alone is no change.
    Row const rows[] = {
        { "day to night with the same body is one rewritten scene",
            { "#INT. KITCHEN - DAY", "Mother stirs the soup slowly." },
            { "#INT. KITCHEN - NIGHT", "Mother stirs the soup slowly." },
            "changed INT. KITCHEN - NIGHT [INT. KITCHEN - DAY]: same" },
        { "swapped scenes cannot both match: matches never cross",
            { "#INT. KITCHEN - DAY", "Mother stirs the soup slowly.", "#EXT. GARDEN - DAY", "Father digs holes everywhere." },
            { "#EXT. GARDEN - DAY", "Father digs holes everywhere.", "#INT. KITCHEN - DAY", "Mother stirs the soup slowly." },
            "cut INT. KITCHEN - DAY: cut | same EXT. GARDEN - DAY: same | added INT. KITCHEN - DAY: added" },
        { "under 0.35 to everything: cut, and its counterpart added",
            { "#INT. KITCHEN - DAY", "Mother stirs the soup slowly." },
            { "#EXT. HARBOUR - NIGHT", "Sailors haul ropes aboard." },
            "added EXT. HARBOUR - NIGHT: added | cut INT. KITCHEN - DAY: cut" },
        { "a kept number adds 0.25 and holds a heavy rewrite",
            { "#7|INT. KITCHEN - DAY", "Mother stirs the soup slowly." },
            { "#7|INT. KITCHEN - NIGHT", "Sailors haul ropes aboard." },
            "changed 7 INT. KITCHEN - NIGHT [INT. KITCHEN - DAY]: cut added" },
        { "the same rewrite without numbers is cut and added",
            { "#INT. KITCHEN - DAY", "Mother stirs the soup slowly." },
            { "#INT. KITCHEN - NIGHT", "Sailors haul ropes aboard." },
            "added INT. KITCHEN - NIGHT: added | cut INT. KITCHEN - DAY: cut" },
        { "Georgian capitals and small letters are one heading in capitals",
            { "#INT. ᲡᲐᲮᲚᲘ - DAY", "ნინო ღია ფანჯარასთან დგას." },
            { "#INT. სახლი - DAY", "ნინო ღია ფანჯარასთან დგას." },
            "same INT. ᲡᲐᲮᲚᲘ - DAY: same" },
        { "omitted scenes are left out",
            { "#1|INT. KITCHEN - DAY", "Mother stirs the soup slowly.", "#2*|EXT. GARDEN - DAY" },
            { "#1|INT. KITCHEN - DAY", "Mother stirs the soup slowly." },
            "same 1 INT. KITCHEN - DAY: same" },
    };
    for (auto const& row : rows) {
        SCOPED_TRACE(row.name);
        auto old_doc = draft("o", row.old_lines);
        auto new_doc = draft("n", row.new_lines);
        EXPECT_EQ(summary(compare_drafts(*old_doc, *new_doc)), row.expected);
    }
}

TEST(CompareTest, lines_are_rewritten_only_when_enough_words_stay)
{
    using script::BlockType;
    auto doc = draft("o", { "#INT. A - DAY", "Gun.", "She lifts the heavy box onto the table.", "@ANNA" });
    auto edited = draft("n", { "#INT. A - DAY", "Knife.", "She drags the heavy crate onto the table.", "=Anna" });
    // Spans only refer to the blocks, so both drafts must outlive them. The first block is skipped
    // below because it is the heading, not a line of the scene.
    std::span<script::BlockPtr const> old_blocks(doc->blocks);
    std::span<script::BlockPtr const> new_blocks(edited->blocks);
    auto aligned = align_lines(old_blocks.subspan(1), new_blocks.subspan(1));
    ASSERT_EQ(aligned.lines.size(), 5u);
    // One word to another, nothing in common: cut and added.
    EXPECT_EQ(aligned.lines[0].mark, ChangeMark::Cut);
    EXPECT_EQ(aligned.lines[1].mark, ChangeMark::Added);
    // Six of eight words kept: a rewrite with its word runs.
    EXPECT_EQ(aligned.lines[2].mark, ChangeMark::Changed);
    EXPECT_EQ(runs_of(aligned.lines[2].runs), "[She] -[lifts] +[drags] [the heavy] -[box] +[crate] [onto the table.]");
    // The same words in another element are not a rewrite.
    EXPECT_EQ(aligned.lines[3].mark, ChangeMark::Cut);
    EXPECT_EQ(aligned.lines[4].mark, ChangeMark::Added);
    // Added are "Knife", then "drags" and "crate", then "Anna". Cut are "Gun", then "lifts" and
    // "box", then "ANNA". A cue that became dialogue counts in full on both sides, although its
    // word is the same.
    EXPECT_EQ(aligned.words_added, 1u + 2u + 1u);
    EXPECT_EQ(aligned.words_cut, 1u + 2u + 1u);
}

TEST(CompareTest, word_runs)
{
    struct Row {
        char const* old_text;
        char const* new_text;
        char const* expected;
    };
    // Words are compared without regard to the blanks around them, and each run is joined with
    // single spaces. A side with no words gives one run for the other side, with no empty run
    // beside it.
    Row const rows[] = {
        { "a red car", "a blue car", "[a] -[red] +[blue] [car]" },
        { "", "new words here", "+[new words here]" },
        { "all gone", "", "-[all gone]" },
        { "  spaced\tout  ", "spaced out", "[spaced out]" },
        // Cut words come before added ones within a gap, each gap's words joined.
        { "one two three four", "one five six four", "[one] -[two three] +[five six] [four]" },
    };
    for (auto const& row : rows) {
        SCOPED_TRACE(row.old_text);
        EXPECT_EQ(runs_of(diff_words(row.old_text, row.new_text)), row.expected);
    }
}

TEST(CompareTest, alignment_gives_up_beyond_its_table)
{
    // 700 by 700 lines is past 400,000 cells: nothing is common, all cut and all added.
    script::Blocks many;
    for (int i = 0; i < 700; ++i)
        many.push_back(std::make_shared<script::Block const>(script::Block { .id = "b" + std::to_string(i), .text = "Line " + std::to_string(i) }));
    auto aligned = align_lines(many, many);
    ASSERT_EQ(aligned.lines.size(), 1400u);
    // Index 699 is the last cut line and 700 the first added one: all the old lines come before
    // all the new, although both lists are identical.
    EXPECT_EQ(aligned.lines[699].mark, ChangeMark::Cut);
    EXPECT_EQ(aligned.lines[700].mark, ChangeMark::Added);
    // Words alike: 700 words against themselves.
    std::string words;
    for (int i = 0; i < 700; ++i)
        words += "w" + std::to_string(i) + ' ';
    // Again 700 x 700 = 490,000 cells, over the limit, so equal texts yield one cut run and one
    // added run.
    auto runs = diff_words(words, words);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].mark, ChangeMark::Cut);

    // More than 2,000 by 2,000 scenes: none is matched.
    std::vector<DraftScene> scenes(2'001);
    // 2,001 by 2,000 is just over the limit. The three blank scenes below do match one another,
    // which shows that the empty result comes from the size and not from the scenes having no
    // content.
    EXPECT_TRUE(match_scenes(scenes, std::span(scenes).first(2'000)).empty());
    EXPECT_EQ(match_scenes(std::span(scenes).first(3), std::span(scenes).first(3)).size(), 3u);
}

}
}
