/*
 * Checks the lists that post-production hands on: edit markers, ADR cues, music cues, festival
 * entries and the names of their files. Much of it rests on timecode at 24 frames a second, which
 * gives the sort order, the one-frame marker events and the cue lengths. The list tests pass JSON
 * records out of order or with bad fields on purpose, and compare the finished text exactly,
 * because the programs that read these files depend on separators, line ends and column order.
 */
#include "support/fixed_environment.h"
#include "support/script_builder.h"

#include <quillane/post/adr.h>
#include <quillane/post/edit_notes.h>
#include <quillane/post/festivals.h>
#include <quillane/post/labels.h>
#include <quillane/post/music_cues.h>
#include <quillane/post/post_files.h>
#include <quillane/post/timecode.h>
#include <quillane/production/production.h>

#include <gtest/gtest.h>

namespace quillane::post {
namespace {

using testing::block;
using script::BlockType;

TEST(TimecodeTest, frames_lengths_and_bad_texts)
{
    // 3610 seconds × 24 + 23 = 86663 frames. One more is 86664, which is exactly 3611 seconds, so
    // the frame field rolls over to 00.
    EXPECT_EQ(frames_of("01:00:10:23"), ((3600 + 10) * 24 + 23));
    EXPECT_EQ(timecode_text(*frames_of("01:00:10:23") + 1), "01:00:11:00");
    // A semicolon before the frames is accepted but changes nothing: no drop-frame counting is
    // applied.
    EXPECT_EQ(frames_of("01:00:10;23"), frames_of("01:00:10:23"));
    // The shape is strict: two digits in each field, minutes and seconds below 60, frames below
    // 24, and nothing after the end.
    for (char const* bad : { "", "1:00:10:23", "01:60:00:00", "01:00:60:00", "01:00:00:24", "01:00:00:0a", "01-00-00-00", "01:00:00:00 " })
        EXPECT_FALSE(frames_of(bad)) << bad;

    struct Case {
        char const* in;
        char const* out;
        // Rounded to the nearest second: 1:30 and 12 frames is 90.5 seconds and gives 1:31, while
        // 9 seconds and 11 frames stays 0:09. An end before the start, or an unreadable time,
        // gives an empty text.
        char const* length;
    };
    for (auto const& c : std::initializer_list<Case> { { "01:02:00:00", "01:03:30:12", "1:31" }, { "01:02:00:00", "01:02:09:11", "0:09" },
             { "01:00:00:00", "01:00:00:00", "0:00" }, { "01:00:01:00", "01:00:00:00", "" }, { "", "01:00:00:00", "" } })
        EXPECT_EQ(cue_length(c.in, c.out), c.length) << c.in << " " << c.out;
}

TEST(EditNotesTest, marker_text_joins_and_cleans)
{
    // The bar is removed because the marker list uses it to introduce its own fields, as in "|M:"
    // and "|D:"; one inside a note would be read as the start of another field.
    EXPECT_EQ(marker_text({ { "by", "Director" }, { "text", "Trim | the pause" } }), "Director: Trim the pause");
    EXPECT_EQ(marker_text({ { "text", "  a||b\n\tc  " } }), "a b c");
    // Long notes are cut to 240 characters.
    EXPECT_EQ(marker_text({ { "text", std::string(300, 'x') } }).size(), 240u);
}

// Events are numbered after sorting, so the note listed last becomes 001. A note whose timecode
// cannot be read is left out and takes no number.
TEST(EditNotesTest, edl_has_title_fcm_and_events_in_timecode_order)
{
    production::OrderedJson notes = production::OrderedJson::array({
        { { "id", "en_2" }, { "timecode", "01:00:20;00" }, { "text", "Second" }, { "done", true } },
        { { "id", "en_x" }, { "timecode", "later" }, { "text", "Left out" } },
        { { "id", "en_1" }, { "timecode", "01:00:10:23" }, { "text", "Trim | the pause" }, { "by", "Director" } },
    });
    // Each event lasts one frame, so 01:00:10:23 ends at 01:00:11:00. Finished notes are green and
    // open ones yellow, and the semicolon in the second timecode is written as a colon.
    EXPECT_EQ(markers_edl(notes, "Night\nShift"),
        "TITLE: Night Shift\r\nFCM: NON-DROP FRAME\r\n"
        "\r\n001  001      V     C        01:00:10:23 01:00:11:00 01:00:10:23 01:00:11:00  \r\n"
        " |C:ResolveColorYellow |M:Director: Trim the pause |D:1\r\n"
        "\r\n002  001      V     C        01:00:20:00 01:00:20:01 01:00:20:00 01:00:20:01  \r\n"
        " |C:ResolveColorGreen |M:Second |D:1\r\n");
    // A blank title falls back to a default, and an empty list still gives a valid header.
    EXPECT_EQ(markers_edl(production::OrderedJson::array(), " "), "TITLE: Quillane notes\r\nFCM: NON-DROP FRAME\r\n");
}

// Tabs separate the columns and line breaks the rows, so neither may survive in the name column.
// There each control character becomes one space, which is why "\r\n" leaves two. A note without
// an author is signed Quillane.
TEST(EditNotesTest, locators_lose_every_control_character_of_by)
{
    production::OrderedJson notes = production::OrderedJson::array({
        { { "id", "en_1" }, { "timecode", "01:00:00;05" }, { "text", "Fix" }, { "by", "Ed\tthe\r\neditor\x01" } },
        { { "id", "en_2" }, { "timecode", "00:59:00:00" }, { "text", "Earlier" }, { "done", true } },
    });
    EXPECT_EQ(locators_text(notes), "Quillane\t00:59:00:00\tV1\tgreen\tEarlier\t1\r\n"
                                    "Ed the  editor \t01:00:00:05\tV1\tyellow\tEd the editor\x01: Fix\t1\r\n");
}

TEST(AdrTest, numbers_per_character)
{
    production::OrderedJson cues = production::OrderedJson::array();
    // The prefix is the first three letters of the name in capitals, and numbering starts at 101
    // for each prefix.
    EXPECT_EQ(next_adr_number(cues, "JOHNNY"), "JOH 101");
    cues.push_back({ { "number", "JOH 101" } });
    EXPECT_EQ(next_adr_number(cues, "Johnny"), "JOH 102");
    // Only letters count towards the prefix, so the digit and the space are skipped: N, D, M. A
    // name without letters falls back to ADR.
    EXPECT_EQ(next_adr_number(cues, "2ND MAN"), "NDM 101");
    EXPECT_EQ(next_adr_number(cues, "42"), "ADR 101");
    // The rest counts only as plain digits.
    for (char const* odd : { "JOH 1e5", "JOH Infinity", "JOH 0x10", "JOH -500", "JOH 1.5e3", "JOH " })
        EXPECT_EQ(next_adr_number(production::OrderedJson::array({ { { "number", odd } } }), "JOHN"), "JOH 101") << odd;
    // These values are far past 32 bits, so the count needs a wider type.
    EXPECT_EQ(next_adr_number(production::OrderedJson::array({ { { "number", "JOH 99999999998" } } }), "JOHN"), "JOH 99999999999");
    EXPECT_EQ(next_adr_number(production::OrderedJson::array({ { { "number", "JOH 999999999998" } } }), "JOHN"), "JOH 999999999999");
    // "JOH " and 12 digits make 16 characters, the limit. The next value, 1000000000000, needs 13
    // digits, so there is no answer instead of a cut or repeated number.
    EXPECT_FALSE(next_adr_number(production::OrderedJson::array({ { { "number", "JOH 999999999999" } } }), "JOHN"));
}

TEST(AdrTest, add_cue_refuses_a_number_past_its_limit_and_keeps_the_record)
{
    testing::FixedEnvironment environment;
    script::IdMaker ids(environment);
    auto production = production::empty_production();
    // The name is trimmed and put in capitals, and number, status and reason are filled in when
    // the fields leave them out.
    auto first = add_adr_cue(production, { { "character", " johnny " }, { "line", "Hey." } }, ids);
    ASSERT_TRUE(first.added);
    // Refers into first, so first must stay alive while cue is used.
    auto const& cue = first.added->production["adr"][0];
    EXPECT_EQ(cue["number"], "JOH 101");
    EXPECT_EQ(cue["character"], "JOHNNY");
    EXPECT_EQ(cue["status"], "to_record");
    EXPECT_EQ(cue["reason"], "performance");
    EXPECT_EQ(production::read_production(first.added->production), first.added->production);

    // A number given by hand is kept, here exactly at the limit. The call starts again from the
    // empty record, not from the one that first returned.
    auto full = add_adr_cue(production, { { "character", "JOHNNY" }, { "number", "JOH 999999999999" } }, ids);
    ASSERT_TRUE(full.added);
    // With the highest number taken, no next one can be made. The caller gets a reason to show and
    // no changed record.
    auto refused = add_adr_cue(full.added->production, { { "character", "JOHNNY" } }, ids);
    EXPECT_FALSE(refused.added);
    EXPECT_NE(refused.refusal.find("16 characters"), std::string::npos);
}

TEST(AdrTest, speeches_characters_and_csv_order)
{
    auto document = testing::document({ block("s1", BlockType::SceneHeading, "INT. BAR - NIGHT"), block("c1", BlockType::Character, "Johnny"),
        block("p1", BlockType::Parenthetical, "(low)"), block("d1", BlockType::Dialogue, "Hey."), block("d2", BlockType::Dialogue, "You."),
        block("a1", BlockType::Action, "He goes."), block("c2", BlockType::Character, "ANNA (V.O.)"), block("d3", BlockType::Dialogue, "No."),
        block("c3", BlockType::Character, "JOHNNY"), block("d4", BlockType::Dialogue, "Again.") });
    production::OrderedJson record = production::empty_production();
    record["adr"] = production::OrderedJson::array({ { { "blockId", "d4" }, { "number", "JOH 101" } } });
    production::SceneList scenes { production::SceneEntry { .id = "s1", .number = "4" } };
    // The name is matched without regard to case. The parenthetical is skipped and the two
    // dialogue blocks around one another's order are joined with a space, under the id of the
    // first.
    auto found = adr_speeches(*document, scenes, record, "johnny");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].text, "Hey. You.");
    EXPECT_EQ(found[0].block_id, "d1");
    // The number comes from the scene list, matched by the heading's id; the heading itself
    // carries none.
    EXPECT_EQ(found[0].scene_number, "4");
    EXPECT_FALSE(found[0].added);
    // Block d4 is already named by a cue in the record, so the speech is marked as added.
    EXPECT_TRUE(found[1].added);
    // Sorted by name, with the extension removed and spellings that differ only in case merged.
    EXPECT_EQ(script_characters(*document), (std::vector<std::string> { "ANNA", "JOHNNY" }));

    production::OrderedJson cues = production::OrderedJson::array({
        { { "number", "JOH 110" }, { "character", "JOHNNY" }, { "line", "=1+1" }, { "reason", "noise" }, { "status", "recorded" } },
        { { "number", "JOH 102" }, { "character", "JOHNNY" }, { "line", "b, c" }, { "reason", "walla" }, { "status", "to_record" } },
        { { "number", "ANN 101" }, { "character", "ANNA" }, { "line", "a" }, { "reason", "odd" }, { "status", "approved" } },
    });
    // Rows are sorted by cue number. Known reasons and statuses are written as labels, while an
    // unknown one such as "odd" is printed as it stands. The apostrophe before =1+1 makes a
    // spreadsheet show it as text instead of running it as a formula.
    EXPECT_EQ(adr_csv(cues), "Cue,Character,In,Out,Line as shot,Line to record,Reason,Status,Notes\r\n"
                             "ANN 101,ANNA,,,a,,odd,Approved,\r\n"
                             "JOH 102,JOHNNY,,,\"b, c\",,Walla / group,To record,\r\n"
                             "JOH 110,JOHNNY,,,'=1+1,,Noise on set,Recorded,\r\n");
}

TEST(MusicCuesTest, cue_sheet_csv_and_pdf)
{
    production::OrderedJson cues = production::OrderedJson::array({
        { { "id", "mc_2" }, { "number", "2M1" }, { "title", "Late" }, { "use", "VV" }, { "timeIn", "bad" }, { "timeOut", "" } },
        { { "id", "mc_1" }, { "number", "1M1" }, { "title", "Opening, part 1" }, { "use", "MT" }, { "timeIn", "01:02:00:00" },
            { "timeOut", "01:03:30:12" }, { "composer", "A. Writer" }, { "pro", "BMI" }, { "licensed", "cleared" } },
    });
    // The cue without a readable start goes last. Its text is still printed as typed, but its
    // duration stays empty.
    EXPECT_EQ(cue_sheet_csv(cues), "Cue,Title,Composer,Publisher,PRO,Use,In,Out,Duration,Clearance\r\n"
                                   "1M1,\"Opening, part 1\",A. Writer,,BMI,MT,01:02:00:00,01:03:30:12,1:31,cleared\r\n"
                                   "2M1,Late,,,,VV,bad,,,\r\n");
    testing::FixedEnvironment environment;
    Bytes bytes = cue_sheet_pdf(cues, "Night Shift", environment, pdf::Compression::None);
    std::string pdf(bytes.begin(), bytes.end());
    for (char const* shown : { "(Night Shift)", "(Music cue sheet)", "(CUE)", "(DUR)", "(1M1)", "(Main title)", "(1:31)", "(Visual vocal)",
             "/Title (Night Shift music cue sheet)" })
        EXPECT_NE(pdf.find(shown), std::string::npos) << shown;
    // \267 is the PDF string escape for byte 0xB7, the middle dot. The total counts just the cue
    // with a length, while the number of cues includes both.
    EXPECT_NE(pdf.find("(2 cues \\267 total 1:31)"), std::string::npos);
}

// Eighty rows are enough to run over several pages, and each page must repeat the column labels.
// Each cue lasts one second, so the total is 80 seconds, or 1:20.
TEST(MusicCuesTest, cue_sheet_labels_repeat_on_each_page)
{
    production::OrderedJson cues = production::OrderedJson::array();
    for (int i = 0; i < 80; ++i)
        cues.push_back({ { "number", std::to_string(i) + "M" }, { "title", std::string(400, 'w') }, { "use", "BI" },
            { "timeIn", "01:00:00:00" }, { "timeOut", "01:00:01:00" } });
    testing::FixedEnvironment environment;
    Bytes bytes = cue_sheet_pdf(cues, "T", environment, pdf::Compression::None);
    std::string pdf(bytes.begin(), bytes.end());
    std::size_t labels = 0;
    for (auto at = pdf.find("(COMPOSER)"); at != std::string::npos; at = pdf.find("(COMPOSER)", at + 1))
        ++labels;
    EXPECT_GE(labels, 3u);
    EXPECT_NE(pdf.find("(80 cues \\267 total 1:20)"), std::string::npos);
    // The long title is cut to its column with an ellipsis.
    EXPECT_NE(pdf.find("w\\205)"), std::string::npos);
}

TEST(FestivalsTest, summary_fees_and_csv)
{
    production::OrderedJson entries = production::OrderedJson::array({
        { { "id", "fs_1" }, { "festival", "Sundance" }, { "status", "accepted" }, { "fee", 4000 } },
        { { "id", "fs_2" }, { "festival", "Later" }, { "status", "planned" }, { "fee", 9900 }, { "deadline", "2026-03-01" } },
        { { "id", "fs_3" }, { "festival", "Sooner" }, { "status", "planned" }, { "deadline", "2026-02-01" } },
        { { "id", "fs_4" }, { "festival", "Past" }, { "status", "planned" }, { "deadline", "2025-12-01" } },
        { { "id", "fs_5" }, { "festival", "-Cannes" }, { "status", "submitted" }, { "fee", 123456 }, { "url", "https://x.org" } },
        { { "id", "fs_6" }, { "festival", "Gone" }, { "status", "withdrawn" }, { "fee", 500 } },
    });
    auto summary = festival_summary(entries, "2026-01-15");
    // Only money already committed counts: 4000 + 123456 = 127456 cents. The planned 9900 and the
    // withdrawn 500 stay out.
    EXPECT_EQ(summary.fees, budget::Money::from_cents(127456));
    // Planned entries whose deadline has not passed on the given day, nearest first, so the one
    // from December 2025 is missing.
    ASSERT_EQ(summary.upcoming.size(), 2u);
    EXPECT_EQ((*summary.upcoming[0])["festival"], "Sooner");
    EXPECT_EQ(summary.waiting.size(), 1u);
    EXPECT_EQ(summary.accepted.size(), 1u);
    std::string csv = festival_csv(entries);
    EXPECT_TRUE(csv.starts_with("Festival,Category,Deadline,Fee,Via,Status,Notification,Deliverables,Link,Notes\r\n"
                                "Sundance,,,40.00,,Accepted,,,,\r\n"));
    // A leading minus can start a formula in a spreadsheet just as an equals sign can, so it gets
    // the apostrophe too.
    EXPECT_NE(csv.find("'-Cannes,,,1234.56,,Submitted,,,https://x.org,\r\n"), std::string::npos);
}

TEST(PostFilesTest, names_are_cleaned_and_cut)
{
    // Each forbidden character becomes a space and runs are not merged, hence the two spaces.
    EXPECT_EQ(post_file_name(PostFile::Markers, "Night: Shift"), "Night  Shift - markers.edl");
    EXPECT_EQ(post_file_name(PostFile::CueSheetPdf, "A/B"), "A B - Music cue sheet.pdf");
    EXPECT_EQ(post_file_name(PostFile::Locators, ""), "Quillane - locators.txt");
    // For this file only the title is cut, to 80 characters, so the ending and its extension
    // remain whole.
    EXPECT_EQ(post_file_name(PostFile::Locators, std::string(200, 'a')), std::string(80, 'a') + " - locators.txt");
    // Here the limit applies to the whole name, so a title of 200 characters fills all 120 and
    // leaves no room for the ending.
    EXPECT_EQ(post_file_name(PostFile::AdrList, std::string(200, 'a')), std::string(120, 'a'));
    // The cut falls just after the dash, and no space is left at the end: 98 + 2 = 100 characters.
    EXPECT_EQ(post_file_name(PostFile::Festivals, std::string(98, 'a')), std::string(98, 'a') + " -");
    EXPECT_EQ(post_file_name(PostFile::CreditsText, "Roof"), "Roof - Credits.txt");
}

}
}
