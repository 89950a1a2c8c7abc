/*
 * Checks the on-set records of a shoot: shot numbers, logged takes, working hours, a day's
 * progress, and the report and take log made from them. Most functions take a record and return a
 * changed copy, so the tests chain them and keep the earlier versions for comparison. A request
 * that does not fit comes back with a refusal text. Totals are counted in eighths of a page and
 * turned into text at the end.
 */
#include "support/fixed_environment.h"
#include "support/pdf_check.h"

#include <quillane/production/messages.h>
#include <quillane/production/on_set_messages.h>
#include <quillane/production/on_set.h>
#include <quillane/production/production.h>

#include <gtest/gtest.h>

namespace quillane::production {
namespace {

// The tests tell scenes apart by id, number, length and whether they are omitted; the heading is
// the same for all.
SceneEntry scene(std::string id, std::optional<std::string> number, int eighths, bool omitted = false)
{
    SceneEntry entry;
    entry.id = std::move(id);
    entry.number = std::move(number);
    entry.setting = "INT";
    entry.location = "ROOM";
    entry.heading = "INT. ROOM - DAY";
    entry.eighths = eighths;
    entry.omitted = omitted;
    return entry;
}

// Ids follow the position in the list, sh0, sh1 and so on, whatever the numbers are, so a test can
// name a shot by its place.
OrderedJson shots_of(std::string const& scene_id, std::vector<std::string> const& numbers)
{
    OrderedJson shots = OrderedJson::array();
    for (std::size_t i = 0; i < numbers.size(); ++i)
        shots.push_back({ { "id", "sh" + std::to_string(i) }, { "sceneId", scene_id }, { "number", numbers[i] }, { "size", "WS" },
            { "description", "" } });
    return shots;
}

// Ten scheduled days: day N shoots scene sN (N eighths each).
struct OnSetTest : ::testing::Test {
    testing::FixedEnvironment environment;
    SceneList scenes;
    OrderedJson production;

    OnSetTest()
    {
        OrderedJson strips = OrderedJson::array();
        OrderedJson days = OrderedJson::array();
        for (int day = 1; day <= 10; ++day) {
            std::string const n = std::to_string(day);
            // Every scheduled scene is 8 eighths, one page. The first has number 12 and not 1, so
            // that a mix-up of id and number would show.
            scenes.push_back(scene("s" + n, n == "1" ? std::optional<std::string>("12") : std::optional<std::string>(n), 8));
            strips.push_back({ { "kind", "scene" }, { "sceneId", "s" + n } });
            strips.push_back({ { "kind", "day_break" }, { "dayId", "d" + n } });
            days.push_back({ { "id", "d" + n }, { "label", "Day " + n } });
        }
        // Neither of these is on the board. s11 adds 4 eighths to the script, making 10 * 8 + 4 =
        // 84, while the omitted s12 must stay out of every total.
        scenes.push_back(scene("s11", "11", 4));
        scenes.push_back(scene("s12", "OMIT", 8, true));
        production = read_production({ { "schedules", { { { "id", "b" }, { "name", "Board" }, { "days", days }, { "strips", strips } } } } });
    }

    // Logs a take of s3 at 22:05, passed as minutes since midnight. The day need not be in the
    // schedule, which the take log test makes use of.
    OrderedJson log(OrderedJson const& record, std::string slate, bool circled = false, std::string day = "d3")
    {
        TakeFields fields { .scene_id = "s3", .day_id = day, .slate = std::move(slate), .circled = circled };
        auto change = log_take(record, fields, 22 * 60 + 5, environment);
        // The streamed text is evaluated only when the check fails, so the optional is
        // dereferenced only when it holds a refusal.
        EXPECT_FALSE(change.refusal) << *change.refusal;
        return change.production;
    }
};

TEST_F(OnSetTest, shot_numbers_skip_i_and_o_and_run_past_two_letters)
{
    EXPECT_EQ(shot_letters(0), "A");
    EXPECT_EQ(shot_letters(23), "Z");
    EXPECT_EQ(shot_letters(24), "AA");
    EXPECT_EQ(shot_letters(599), "ZZ");
    EXPECT_EQ(shot_letters(600), "AAA");
    EXPECT_EQ(shot_letters(601), "AAB");

    struct Case {
        std::vector<std::string> taken;
        char const* next;
    };
    std::vector<std::string> to_z;
    for (std::size_t i = 0; i < 24; ++i)
        to_z.push_back("12" + shot_letters(i));
    // The lowest free number is taken: H is followed by J, a full alphabet by AA, and with A and C
    // in use the gap at B is filled first.
    Case const cases[] = {
        { { "12A", "12B", "12C", "12D", "12E", "12F", "12G", "12H" }, "12J" },
        { to_z, "12AA" },
        { { "12A", "12C" }, "12B" },
        { {}, "12A" },
    };
    for (auto const& row : cases) {
        OrderedJson record = production;
        record["shots"] = shots_of("s1", row.taken);
        EXPECT_EQ(next_shot_number(read_production(record), scenes, "s1"), std::optional<std::string>(row.next));
    }
    // A scene number of 16 characters leaves no room for letters: refused, not cut by the reader later.
    SceneList long_number { scene("x", "1234567890123456", 8) };
    EXPECT_EQ(next_shot_number(production, long_number, "x"), std::nullopt);
    // The default slate follows the shot's place in the scene's list.
    OrderedJson record = production;
    record["shots"] = shots_of("s1", { "12A", "12C" });
    record = read_production(record);
    // sh1 carries number 12C but is second in its scene, so the slate is 12B. Without a shot, or
    // with an id that is not found, the slate is the bare scene number.
    EXPECT_EQ(default_slate(scenes, 0, "sh1", record), "12B");
    EXPECT_EQ(default_slate(scenes, 0, std::nullopt, record), "12");
    EXPECT_EQ(default_slate(scenes, 0, "gone", record), "12");
}

TEST_F(OnSetTest, slates_count_takes_trimmed_and_in_capitals)
{
    OrderedJson record = log(production, "12a");
    record = log(record, " 12A ", true);
    // This refers into record, which stays untouched from here on; the changes below go to copies,
    // so the ids read through it remain valid.
    auto const& takes = record["takes"];
    ASSERT_EQ(takes.size(), 2u);
    EXPECT_EQ(takes[0]["slate"], "12A");
    EXPECT_EQ(takes[1]["take"], 2);
    EXPECT_EQ(takes[1]["circled"], true);
    EXPECT_EQ(takes[1]["time"], "22:05");
    EXPECT_EQ(next_take(record, "12a"), 3);
    EXPECT_EQ(next_take(record, "12B"), 1);
    // What the reader keeps, it reads back the same.
    EXPECT_EQ(read_production(record), record);

    // A slate whose highest take is 999 is full, so the next take is refused instead of numbered
    // 1000.
    OrderedJson full = record;
    full["takes"][1]["take"] = 999;
    full = read_production(full);
    TakeFields fields { .scene_id = "s3", .day_id = "d3", .slate = "12A" };
    EXPECT_EQ(log_take(full, fields, 0, environment).refusal, messages::slate_full("12A"));
    // 17 characters are one more than a slate may have.
    fields.slate = "12345678901234567";
    EXPECT_EQ(log_take(full, fields, 0, environment).refusal, std::string(messages::slate_too_long));
    // The slate is trimmed before it is checked, so spaces alone count as no slate.
    fields.slate = "  ";
    EXPECT_EQ(log_take(full, fields, 0, environment).refusal, std::string(messages::take_not_logged));

    auto removed = remove_take(record, takes[0]["id"].get<std::string>());
    ASSERT_TRUE(removed.take);
    EXPECT_EQ(messages::take_removed("12A", 1), "Take 12A-1 removed.");
    EXPECT_EQ(restore_take(removed.production, *removed.take)["takes"].size(), 2u);
    // Removing the last take drops the whole "takes" member, so no empty list is left behind in
    // the record.
    auto only = remove_take(removed.production, takes[1]["id"].get<std::string>());
    EXPECT_FALSE(only.production.contains("takes"));

    auto updated = update_take(record, takes[0]["id"].get<std::string>(), { { "status", "ng" }, { "note", " soft " } });
    EXPECT_EQ(updated.production["takes"][0]["status"], "ng");
    EXPECT_EQ(updated.production["takes"][0]["note"], "soft");
    // A value the record cannot hold is refused, where the note above was merely trimmed.
    auto refused = update_take(record, takes[0]["id"].get<std::string>(), { { "seconds", -4 } });
    EXPECT_EQ(refused.refusal, std::string(messages::record_does_not_fit));
}

TEST_F(OnSetTest, hours_run_past_midnight_and_clock_times_are_twenty_four_hour)
{
    struct Case {
        char const* call;
        char const* wrap;
        char const* lunch_start;
        char const* lunch_end;
        std::optional<double> hours;
    };
    // A wrap earlier than the call belongs to the next day: 22:00 to 06:00 is 8 hours, or 7.5 with
    // the half-hour lunch after midnight. Lunch without an end is not taken off. 7:75 and 24:00
    // are no times of day, so there are no hours to give. In the last row one hour less three of
    // lunch stops at 0 and does not go negative.
    Case const cases[] = {
        { "22:00", "06:00", nullptr, nullptr, 8.0 },
        { "22:00", "06:00", "01:00", "01:30", 7.5 },
        { "7:00", "19:00", "13:00", nullptr, 12.0 },
        { "7:75", "19:00", nullptr, nullptr, std::nullopt },
        { "7:00", "24:00", nullptr, nullptr, std::nullopt },
        { "7:00", "8:00", "8:00", "11:00", 0.0 },
    };
    for (auto const& row : cases) {
        SCOPED_TRACE(std::string(row.call) + " to " + row.wrap);
        OrderedJson report { { "id", "dr" }, { "dayId", "d1" }, { "crewCall", row.call }, { "cameraWrap", row.wrap } };
        // A null pointer leaves the member out of the report, which is how a lunch without an end
        // is made.
        if (row.lunch_start)
            report["lunchStart"] = row.lunch_start;
        if (row.lunch_end)
            report["lunchEnd"] = row.lunch_end;
        EXPECT_EQ(report_hours(report), row.hours);
    }
    // The reader drops what is no time of day.
    OrderedJson record = production;
    record["reports"] = OrderedJson::parse(R"([{"id":"r","dayId":"d1","crewCall":"7:75","cameraWrap":"24:00","firstShot":"23:59"}])");
    auto const read = read_production(record);
    EXPECT_FALSE(read["reports"][0].contains("crewCall"));
    EXPECT_FALSE(read["reports"][0].contains("cameraWrap"));
    EXPECT_EQ(read["reports"][0]["firstShot"], "23:59");
}

TEST_F(OnSetTest, day_progress_counts_each_scene_once_to_date)
{
    OrderedJson record = production;
    // Day 2: scene 2 part done. Day 3: scene 2 done after all, scene 11 picked up, scene 3 not shot.
    record = store_daily_report(record, set_progress(daily_report(record, "d2"), "s2", "partial")).production;
    OrderedJson day3 = set_progress(daily_report(record, "d3"), "s2", "done");
    day3 = set_progress(day3, "s11", "done");
    // Setting a scene back to "none" takes the earlier "done" back, so s3 ends up as missed.
    day3 = set_progress(set_progress(day3, "s3", "done"), "s3", "none");
    record = store_daily_report(record, day3).production;
    // The innermost call runs first: two takes on 3A, then a circled one on 3B. That makes three
    // takes on two slates, counted as two setups.
    record = log(log(log(record, "3A"), "3A"), "3B", true);

    auto progress = day_progress(record, scenes, "d3");
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->days, 3);
    EXPECT_EQ(progress->total_days, 10);
    EXPECT_EQ(progress->completed, (std::vector<std::string> { "s2", "s11" }));
    EXPECT_EQ(progress->added, (std::vector<std::string> { "s2", "s11" }));
    EXPECT_EQ(progress->missed, (std::vector<std::string> { "s3" }));
    // s2 gives 8 eighths and s11 gives 4. Three days of 8 were due by now, so 12 - 24 leaves the
    // shoot 12 behind.
    EXPECT_EQ(progress->eighths_shot, 12);
    EXPECT_EQ(progress->scenes_done, 2);
    EXPECT_EQ(progress->eighths_done, 12);
    EXPECT_EQ(progress->eighths_scheduled, 24);
    EXPECT_EQ(progress->ahead_eighths, -12);
    // The texts the screen draws; "ahead" is the distance either way.
    EXPECT_EQ(day_progress_json(*progress)["pages"].dump(),
        R"({"shot":"1 4/8","scheduled":"1","done":"1 4/8","total":"10 4/8","ahead":"1 4/8"})");
    EXPECT_EQ(progress->total_scenes, 11);
    EXPECT_EQ(progress->setups, 2);
    EXPECT_EQ(progress->takes, 3);
    EXPECT_EQ(progress->circled, 1);
    EXPECT_EQ(day_progress(record, scenes, "nope"), std::nullopt);

    if (!testing::have_pdf_tools())
        GTEST_SKIP() << "qpdf or poppler-utils is not installed";
    // Day 2's report was stored first, so index 1 is the report of day 3.
    record["reports"][1]["weather"] = "Rain all day.";
    auto pdf = production_report_pdf(read_production(record), scenes, "d3", "Night Diner", environment);
    ASSERT_TRUE(pdf);
    std::string const text = testing::checked_pdf_text(*pdf, "production-report");
    // The lists of scenes show scene numbers, as in "2, 11", and not ids.
    for (char const* expected : { "Daily production report \xC2\xB7 Day 3 of 10", "Takes (circled)", "3 (1)", "3 of 10",
             "Picked up from other days: 2, 11", "Not shot, to reschedule: 3", "1 4/8 pages behind the stripboard.", "Rain all day.",
             "Circled", "3B" })
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    EXPECT_EQ(production_report_file_name("Night Diner", "Day 3"), "Night Diner - Production report - Day 3.pdf");
}

TEST_F(OnSetTest, take_log_lists_every_take_in_the_order_logged)
{
    OrderedJson record = production;
    record["shots"] = OrderedJson::parse(R"([{"id":"sh","sceneId":"s3","number":"3A","size":"CU","description":"Hands","lens":"50mm"}])");
    record = read_production(record);
    TakeFields fields { .scene_id = "s3", .day_id = "d3", .shot_id = "sh", .slate = "3A", .camera = "B", .status = "ng",
        .note = "=cut early" };
    // The shot id brings in the size, description and lens. The next take has the same slate but
    // no shot id, so those columns stay empty: the slate alone does not link a take to a shot.
    record = log_take(record, fields, 7 * 60, environment).production;
    record = log(record, "3A", true, "gone");
    // A take whose day is not in the schedule is still listed, with the day left blank. The
    // apostrophe before "=cut early" makes a spreadsheet show the note as text instead of working
    // it out as a formula.
    EXPECT_EQ(take_log_csv(record, scenes), "Day,Scene,Slate,Take,Camera,Time,Length (s),Circled,Status,Shot,Lens,Sound,Note\r\n"
                                            "Day 3,3,3A,1,B,07:00,,,No good,CU Hands,50mm,,\"'=cut early\"\r\n"
                                            ",3,3A,2,,22:05,,Yes,,,,,\r\n");
    EXPECT_EQ(take_log_file_name(""), "Untitled - Take log.csv");
}

}
}
