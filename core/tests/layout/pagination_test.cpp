/*
 * Paginates scripts built block by block and checks where each printed line lands. Filler actions
 * of a known length bring the block under test to a chosen distance from the foot of a 54-line
 * page, so one line more or less decides between fitting, splitting and moving. The printed lines
 * are compared as "kind:text" strings, with " | " between two columns, or looked up by index for
 * position and style. Later tests cover scene lengths, revision colours and style runs.
 */
#include "layout/layout_fixture.h"

#include <quillane/layout/pagination.h>

#include <gtest/gtest.h>

#include <functional>

namespace quillane::layout {

namespace {

using script::BlockType;
using testing::Script;
using testing::lines;
using testing::page_text;
using testing::sentence;
using testing::sentences_text;

// `count` must not exceed the lines on the page, or the range would begin before the first one.
std::vector<std::string> last_lines(Page const& page, std::size_t count)
{
    auto all = page_text(page);
    return { all.end() - static_cast<std::ptrdiff_t>(count), all.end() };
}

TEST(Pagination, a_heading_is_placed_only_with_room_for_two_lines_of_what_follows)
{
    struct Case {
        char const* name;
        int filler;
        std::function<void(Script&)> follow;
        // Counts from 0, like `block_page`.
        std::size_t heading_page;
    };
    Case const cases[] {
        { "2 lines of action fit exactly", 49, [](Script& s) { s.action(lines(2)); }, 0 },
        { "1 line short for 2 lines of action", 50, [](Script& s) { s.action(lines(2)); }, 1 },
        { "a 1-line action needs only its line", 50, [](Script& s) { s.action(lines(1)); }, 0 },
        { "a speech needs its cue and first line", 50, [](Script& s) { s.cue("LENA").say("Hi."); }, 1 },
        { "nothing is kept across a page break", 52, [](Script& s) { s.page_break().action(lines(5)); }, 0 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        Script script;
        script.action(lines(c.filler)).heading("INT. HALL - DAY");
        c.follow(script);
        auto pages = paginate(script.document());
        // Block 0 is the filler, so block 1 is the heading.
        EXPECT_EQ(pages.block_page[1], c.heading_page);
    }
}

TEST(Pagination, action_splits_after_the_last_sentence_that_fits_leaving_two_lines_each_side)
{
    // Five sentences of two full lines each; 47 lines used leave 6 lines of room below the blank.
    Script script;
    script.action(lines(47)).action(sentences_text(5, 12, 9));
    auto pages = paginate(script.document());
    ASSERT_EQ(pages.pages.size(), 2u);
    ASSERT_EQ(pages.pages[0].lines.size(), 54u);
    EXPECT_EQ(pages.pages[0].lines[53].text.substr(0, 9), "ccccccccc");
    ASSERT_EQ(pages.pages[1].lines.size(), 4u);
    EXPECT_EQ(pages.pages[1].lines[0].text.substr(0, 9), "ddddddddd");
    EXPECT_EQ(pages.pages[1].lines[3].text.substr(0, 9), "eeeeeeeee");
    // A split block is listed under the page where it starts.
    EXPECT_EQ(pages.block_page[1], 0u);
}

TEST(Pagination, action_of_one_sentence_moves_whole)
{
    Script script;
    // `lines(10)` has no sentence end to split at, so the six free lines stay empty and all ten go
    // to the next page.
    script.action(lines(47)).action(lines(10));
    auto pages = paginate(script.document());
    ASSERT_EQ(pages.pages.size(), 2u);
    // The blank between the blocks is printed neither at the foot of this page nor at the head of
    // the next.
    EXPECT_EQ(pages.pages[0].lines.size(), 47u);
    EXPECT_EQ(pages.pages[1].lines.size(), 10u);
    EXPECT_EQ(pages.pages[1].lines[0].text, "line 1");
}

TEST(Pagination, a_split_speech_ends_with_more_and_goes_on_under_the_cue_continued)
{
    // Six one-line sentences of dialogue; 48 lines used leave 5 rows, one kept for "(MORE)".
    Script script;
    script.action(lines(48)).cue("Lena", "V.O.").say(sentences_text(6, 6, 5));
    auto pages = paginate(script.document());
    ASSERT_EQ(pages.pages.size(), 2u);
    // 48 lines and a blank leave five rows: the cue, three sentences and "(MORE)".
    EXPECT_EQ(last_lines(pages.pages[0], 6),
        (std::vector<std::string> { "blank", "character:LENA (V.O.)", "dialogue:" + sentence(6, 5, 'a'),
            "dialogue:" + sentence(6, 5, 'b'), "dialogue:" + sentence(6, 5, 'c'), "more:(MORE)" }));
    EXPECT_EQ(page_text(pages.pages[1]),
        (std::vector<std::string> { "contd:LENA (V.O.) (CONT'D)", "dialogue:" + sentence(6, 5, 'd'),
            "dialogue:" + sentence(6, 5, 'e'), "dialogue:" + sentence(6, 5, 'f') }));
    auto const& more = pages.pages[0].lines.back();
    EXPECT_EQ(more.left(), 3.7);
    // "(MORE)" stands for no block of the script, so its `block` is null, though it lines up with
    // the cue.
    EXPECT_EQ(more.block, nullptr);
    EXPECT_EQ(pages.pages[1].lines[0].left(), 3.7);
}

TEST(Pagination, a_speech_of_fewer_than_four_lines_is_never_split)
{
    Script script;
    // 50 lines and a blank leave three rows, enough for the cue, one line and "(MORE)". The speech
    // has three lines, though, so it moves whole together with its cue.
    script.action(lines(50)).cue("Lena", "V.O.").say(sentences_text(3, 6, 5));
    auto pages = paginate(script.document());
    ASSERT_EQ(pages.pages.size(), 2u);
    EXPECT_EQ(pages.pages[0].lines.size(), 50u);
    EXPECT_EQ(page_text(pages.pages[1])[0], "character:LENA (V.O.)");
}

TEST(Pagination, a_speech_longer_than_a_page_continues_with_more_one_line_early)
{
    Script script;
    // These 60 lines have no sentence end, so the cut falls between two lines. The first page
    // holds the cue, 52 lines and "(MORE)", 54 in all; the second holds the continued cue and the
    // last 8.
    script.cue("Bob").say(lines(60));
    auto pages = paginate(script.document());
    ASSERT_EQ(pages.pages.size(), 2u);
    auto first = page_text(pages.pages[0]);
    ASSERT_EQ(first.size(), 54u);
    EXPECT_EQ(first[0], "character:BOB");
    EXPECT_EQ(first[52], "dialogue:line 52");
    EXPECT_EQ(first[53], "more:(MORE)");
    auto second = page_text(pages.pages[1]);
    ASSERT_EQ(second.size(), 9u);
    EXPECT_EQ(second[0], "contd:BOB (CONT'D)");
    EXPECT_EQ(second[8], "dialogue:line 60");
}

TEST(Pagination, a_page_break_after_a_page_break_adds_no_page)
{
    Script twice;
    twice.action("A.").page_break().page_break().action("B.");
    EXPECT_EQ(paginate(twice.document()).pages.size(), 2u);

    Script first;
    // A break before anything is printed must not leave an empty first page.
    first.page_break().action("B.");
    EXPECT_EQ(paginate(first.document()).pages.size(), 1u);
}

TEST(Pagination, multi_camera_keeps_act_break_and_heading_on_one_page_and_doubles_dialogue)
{
    Script script(script::FormatId::TvMultiCam);
    script.add(BlockType::ActBreak, "Act One")
        .heading("int. bar - night")
        .cue("Sam")
        .say("Hello there\nfriend")
        .action("sam sits.")
        .add(BlockType::ActBreak, "Act Two");
    auto pages = paginate(script.document());
    ASSERT_EQ(pages.pages.size(), 2u);
    // The heading follows the act break without a blank, and a blank separates the two lines of
    // the speech. "Act Two" starts a new page though this one has plenty of room.
    EXPECT_EQ(page_text(pages.pages[0]),
        (std::vector<std::string> { "act_break:ACT ONE", "scene_heading:INT. BAR - NIGHT", "blank", "character:SAM",
            "dialogue:Hello there", "blank", "dialogue:friend", "blank", "action:SAM SITS." }));
    EXPECT_EQ(page_text(pages.pages[1]), std::vector<std::string> { "act_break:ACT TWO" });
    EXPECT_TRUE(pages.pages[0].lines[1].underline());
    EXPECT_EQ(pages.pages[0].lines[0].align(), Align::Center);
    EXPECT_EQ(pages.pages[0].lines[3].left(), 4.2);
}

TEST(Pagination, a_dual_pair_takes_the_rows_of_its_longer_column)
{
    Script script;
    // The flag belongs on the second cue and pairs its speech with the one before.
    script.cue("Anna").say("one\ntwo\nthree").cue("Ben").last().dual = true;
    script.say("1\n2\n3\n4\n5").action("After.");
    auto pages = paginate(script.document());
    ASSERT_EQ(pages.pages.size(), 1u);
    // The right column needs a cue and five lines, so the pair takes six rows. The left column has
    // four and is filled up with blanks, and the action comes only after the longer column.
    EXPECT_EQ(page_text(pages.pages[0]),
        (std::vector<std::string> { "character:ANNA | character:BEN", "dialogue:one | dialogue:1",
            "dialogue:two | dialogue:2", "dialogue:three | dialogue:3", "blank | dialogue:4", "blank | dialogue:5",
            "blank", "action:After." }));
    auto const& top = pages.pages[0].lines[0];
    EXPECT_EQ(top.left(), 2.4);
    EXPECT_EQ(top.right->left(), 5.5);
    EXPECT_EQ(pages.pages[0].lines[1].left(), 1.5);
    EXPECT_EQ(pages.pages[0].lines[1].right->left(), 4.6);
    // Block 3 is Ben's speech; blocks in the right column get a page as well.
    EXPECT_EQ(pages.block_page[3], 0u);
}

TEST(Pagination, a_dual_cue_after_anything_but_a_speech_prints_as_an_ordinary_speech)
{
    Script script;
    script.action("Before.").cue("Ben").last().dual = true;
    script.say("Hi.");
    auto pages = paginate(script.document());
    EXPECT_EQ(page_text(pages.pages[0])[2], "character:BEN");
    // 3.7 is the place of an ordinary cue; in a pair it would be 2.4 or 5.5.
    EXPECT_EQ(pages.pages[0].lines[2].left(), 3.7);
}

TEST(Pagination, hidden_blocks_are_skipped_without_breaking_a_speech_and_omitted_scenes_print_omitted)
{
    Script script;
    script.heading("INT. GONE - DAY");
    // The flag sits on the heading, whose own text is then replaced by "OMITTED".
    script.last().omitted = true;
    script.add(BlockType::Synopsis, "Nobody reads this.")
        .cue("Lena")
        .add(BlockType::Note, "check this")
        .say("Hi.")
        .add(BlockType::Section, "Act Two");
    auto pages = paginate(script.document());
    // The note between cue and speech leaves no blank behind, so "Hi." still follows its cue
    // directly.
    EXPECT_EQ(page_text(pages.pages[0]),
        (std::vector<std::string> { "scene_heading:OMITTED", "blank", "character:LENA", "dialogue:Hi." }));
    // Block 1 is the synopsis. It is never printed, so it has no page, while the speech, block 4,
    // has one.
    EXPECT_FALSE(pages.block_page[1]);
    EXPECT_EQ(pages.block_page[4], 0u);
}

TEST(Pagination, a_commercial_prints_video_and_audio_side_by_side)
{
    Script script(script::FormatId::Commercial);
    script.add(BlockType::AvRow, "OPEN ON: bakery.\nSteam rises.");
    script.last().audio = "ANNCR: Fresh bread.\nEvery morning.\nAt Crumb.";
    script.add(BlockType::AvRow, "END CARD.");
    auto pages = paginate(script.document());
    // The first row is as high as its longer side, three lines of audio. A side that has run out
    // prints "blank", but a row without any audio keeps an empty `av_row` cell on the right.
    EXPECT_EQ(page_text(pages.pages[0]),
        (std::vector<std::string> { "av_row:OPEN ON: bakery. | av_row:ANNCR: Fresh bread.",
            "av_row:Steam rises. | av_row:Every morning.", "blank | av_row:At Crumb.", "blank",
            "av_row:END CARD. | av_row:" }));
    EXPECT_EQ(pages.pages[0].lines[0].left(), 1);
    EXPECT_EQ(pages.pages[0].lines[0].right->left(), 4.4);
}

TEST(Pagination, scenes_measure_their_printed_rows_in_eighths_of_a_page)
{
    Script script;
    // This action comes before the first heading and belongs to no scene, so three scenes are
    // measured, not four.
    script.action("Before any scene.")
        .heading("INT. A - DAY")
        .action(lines(26))
        .heading("INT. B - DAY")
        .heading("INT. C - DAY")
        .action(lines(80));
    auto pages = paginate(script.document());
    ASSERT_EQ(pages.scene_eighths.size(), 3u);
    // 27 rows of 54 are 4 eighths; a one-line scene counts 1; 81 rows are 12.
    EXPECT_EQ(pages.scene_eighths[0].heading_index, 1u);
    // The heading and 26 lines make 27 rows, so the blank between them isn't counted. 27 × 8 / 54
    // is exactly 4.
    EXPECT_EQ(pages.scene_eighths[0].eighths, 4);
    EXPECT_EQ(pages.scene_eighths[1].eighths, 1);
    EXPECT_EQ(pages.scene_eighths[2].eighths, 12);
}

TEST(Pagination, double_spacing_and_dual_rows_count_once_in_eighths)
{
    Script multi(script::FormatId::TvMultiCam);
    // 1 + 1 + 27 × 2 − 1 = 55 rows: just over a page, 9 eighths.
    multi.heading("INT. BAR - NIGHT").cue("SAM").say(lines(27));
    // 55 × 8 / 54 is a little over 8, and a part of an eighth counts as a whole one.
    EXPECT_EQ(paginate(multi.document()).scene_eighths[0].eighths, 9);
}

TEST(Pagination, pages_take_the_latest_revision_colour_of_their_lines)
{
    Script script;
    script.action("a").last().revision = "blue";
    script.page_break().action("b").last().revision = "pink";
    script.action("c").last().revision = "blue";
    script.page_break().action("d").last().revision = "yellow";
    script.page_break().action("e").last().revision = "white";
    // Pink is listed after blue and has the later date, so the second page, which has lines of
    // both, takes pink.
    script.revisions({ { "blue", "2026-03-07" }, { "pink", "2026-04-01" } });
    auto pages = paginate(script.document());
    ASSERT_EQ(pages.pages.size(), 4u);
    EXPECT_EQ(pages.pages[0].revision, "blue");
    EXPECT_EQ(pages.pages[0].revision_header, "BLUE REVISIONS 3/7/26");
    EXPECT_EQ(pages.pages[1].revision, "pink");
    EXPECT_EQ(pages.pages[1].revision_header, "PINK REVISIONS 4/1/26");
    // Yellow isn't in the list above. The page still takes the colour, but without a date there is
    // no header.
    EXPECT_EQ(pages.pages[2].revision, "yellow");
    EXPECT_FALSE(pages.pages[2].revision_header);
    // White counts as no revision at all.
    EXPECT_FALSE(pages.pages[3].revision);
}

// Bits 1, 2 and 4 set the three flags of a run in turn. `end` is one past the last character, so
// `run(0, 3, 1)` covers "big" in "big bad wolf".
script::StyleRun run(std::size_t start, std::size_t end, std::uint8_t bits)
{
    return { start, end, (bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0 };
}

TEST(Pagination, styles_follow_the_text_through_capitals_and_wrapping)
{
    Script script;
    script.heading("int. house").last().styles = { run(5, 10, 1) };
    script.cue("Lena", "V.O.").last().styles = { run(0, 4, 1) };
    // The run covers "beta", the line break and "gamma". Wrapping cuts it in two and counts anew
    // on each line: 6 to 10 on the first and 0 to 5 on the second.
    script.say("alpha beta\ngamma").last().styles = { run(6, 16, 2) };
    script.action("big bad wolf").last().styles = { run(0, 3, 1), run(4, 7, 2) };
    script.action("big bad").last().styles = { run(0, 7, 1) };
    script.action("plain");
    auto pages = paginate(script.document());
    // Blanks count as lines: heading 0, cue 2, speech 3 and 4, and the actions 6, 8 and 10.
    auto const& page = pages.pages[0].lines;
    // A line without styles has nothing to dereference and gives an empty list.
    auto styles = [&](std::size_t line) { return page[line].styles ? *page[line].styles : script::StyleRuns {}; };
    EXPECT_EQ(page[0].text, "INT. HOUSE");
    EXPECT_EQ(styles(0), (script::StyleRuns { run(5, 10, 1) }));
    // The run stays on the name and doesn't spread to the added " (V.O.)".
    EXPECT_EQ(styles(2), (script::StyleRuns { run(0, 4, 1) }));
    EXPECT_EQ(styles(3), (script::StyleRuns { run(6, 10, 2) }));
    EXPECT_EQ(styles(4), (script::StyleRuns { run(0, 5, 2) }));
    EXPECT_EQ(styles(6), (script::StyleRuns { run(0, 3, 1), run(4, 7, 2) }));
    EXPECT_EQ(styles(8), (script::StyleRuns { run(0, 7, 1) }));
    EXPECT_TRUE(styles(10).empty());
}

}

}
