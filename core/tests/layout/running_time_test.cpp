/*
 * Checks how the length of a commercial is worked out. Words are counted from the audio text, a
 * row's seconds come from that count unless the row states its own, and the starts and the total
 * add up the seconds of the rows. The last test covers how such a time is written.
 */
#include <quillane/layout/running_time.h>

#include <gtest/gtest.h>

namespace quillane::layout {

namespace {

// Rows with audio of equal length share an id, so the tests find rows by position.
script::BlockPtr row(std::string audio, std::optional<double> seconds = std::nullopt)
{
    auto block = std::make_shared<script::Block>();
    // Must come before `audio` is moved from below.
    block->id = "r" + std::to_string(audio.size());
    block->type = script::BlockType::AvRow;
    block->audio = std::move(audio);
    block->seconds = seconds;
    return block;
}

TEST(RunningTime, counts_spoken_words_without_labels_cues_and_asides)
{
    struct Case {
        std::string audio;
        int words;
    };
    // Labels and labelled sounds are judged line by line: the last case counts two words, none and
    // two.
    Case const cases[] {
        { "ANNCR (V.O.): Fresh bread, every morning.", 4 },
        { "SFX: door slams", 0 },
        { "Music : swells", 0 },
        { "MUSIC OUT: now", 0 },
        { "", 0 },
        { "VO: one two three four five six", 6 },
        { "It's the (pause) best", 3 },
        { "It\xE2\x80\x99s fine", 2 },
        // A label needs capitals; "Lena:" is spoken.
        { "Lena: hi there", 3 },
        { "ANNCR: Buy now.\nSFX: ding\n  Today only.  ", 4 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.audio);
        EXPECT_EQ(spoken_words(c.audio), c.words);
    }
}

TEST(RunningTime, a_row_runs_its_seconds_or_two_and_a_half_words_a_second_at_least_two)
{
    // 4 words / 2.5 is 1.6 seconds, raised to the least of 2; 6 / 2.5 is 2.4 and rounds up to 3.
    EXPECT_EQ(row_seconds(*row("ANNCR (V.O.): Fresh bread, every morning.")), 2);
    EXPECT_EQ(row_seconds(*row("VO: one two three four five six")), 3);
    EXPECT_EQ(row_seconds(*row("")), 2);
    EXPECT_EQ(row_seconds(*row("VO: anything at all", 7)), 7);
}

TEST(RunningTime, rows_start_where_the_rows_before_end)
{
    script::Document document;
    document.format = script::FormatId::Commercial;
    document.blocks = { row("", 5), row(""), row("", 7) };
    auto timed = timing(document);
    ASSERT_EQ(timed.rows.size(), 3u);
    EXPECT_EQ(timed.rows[1].start, 5);
    EXPECT_EQ(timed.rows[1].seconds, 2);
    EXPECT_EQ(timed.rows[2].start, 7);
    // 5 + 2 + 7; the empty row still takes its two seconds.
    EXPECT_EQ(timed.total, 14);
}

TEST(RunningTime, time_is_written_with_minutes_only_from_one_minute)
{
    EXPECT_EQ(time_text(95), "1:35");
    EXPECT_EQ(time_text(5), ":05");
    EXPECT_EQ(time_text(0), ":00");
    EXPECT_EQ(time_text(60), "1:00");
    // The half second rounds up instead of being cut off.
    EXPECT_EQ(time_text(4.5), ":05");
}

}

}
