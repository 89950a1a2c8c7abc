/*
 * Checks how a shooting board is drafted, kept in step with the script, reshaped and dated.
 * first_pass turns scenes into a row of strips in which a day break closes the scenes before it.
 * The other operations take such a schedule and return a new one, leaving their input as it was,
 * so one draft can serve many checks. board_of flattens a schedule to a line of text for
 * comparison.
 */
#include "support/fixed_environment.h"

#include <quillane/production/production.h>
#include <quillane/production/schedule.h>
#include <quillane/text/calendar_date.h>

#include <gtest/gtest.h>

namespace quillane::production {
namespace {

SceneEntry scene(std::string id, std::string heading, int eighths, std::vector<std::string> speaking = {})
{
    SceneEntry entry;
    entry.id = id;
    entry.number = id.substr(1);
    entry.heading = heading;
    // INT/EXT has to be tried first, because such a heading also starts with INT.
    entry.setting = heading.starts_with("INT/EXT") ? "INT/EXT" : heading.starts_with("INT") ? "INT" : heading.starts_with("EXT") ? "EXT" : "UNKNOWN";
    auto dot = heading.find(". ");
    auto dash = heading.find(" - ");
    // A heading without the separators, such as BLACK, leaves location and time empty.
    if (dot != std::string::npos)
        entry.location = heading.substr(dot + 2, dash == std::string::npos ? std::string::npos : dash - dot - 2);
    if (dash != std::string::npos)
        entry.time = heading.substr(dash + 3);
    entry.eighths = eighths;
    entry.speaking = std::move(speaking);
    return entry;
}

// "Day 1: s1 s2 | Day 2: s3 || s4" (after "||" the unscheduled scenes).
std::string board_of(OrderedJson const& schedule, SceneList const& scenes)
{
    auto scheduled = scheduled_days(schedule, scenes);
    std::string out;
    for (auto const& day : scheduled.days) {
        out += (out.empty() ? "" : " | ") + day.label + ":";
        for (auto const& id : day.scene_ids)
            out += " " + id;
    }
    if (!scheduled.unscheduled.empty()) {
        out += " ||";
        for (auto const& id : scheduled.unscheduled)
            out += " " + id;
    }
    return out;
}

struct ScheduleTest : ::testing::Test {
    testing::FixedEnvironment environment;
};

TEST_F(ScheduleTest, first_pass_groups_and_splits_days)
{
    struct Case {
        char const* name;
        SceneList scenes;
        std::string board;
    };
    // Lengths are in eighths of a page and the limit is 40, five pages: 16 + 16 + 8 = 40 still
    // fits one day, 24 + 24 = 48 does not, and a scene of 48 gets a day to itself. Within one
    // location INT comes before EXT, and that outranks the time of day. émile's sorts before EMMA
    // because case and accents don't count and i precedes m.
    std::vector<Case> cases {
        { "3 + 3 pages exceed five", { scene("s1", "INT. HALL - DAY", 24), scene("s2", "INT. HALL - DAY", 24), scene("s3", "INT. HALL - DAY", 24) },
            "Day 1: s1 | Day 2: s2 | Day 3: s3" },
        { "2 + 2 + 1 pages fill one day", { scene("s1", "INT. HALL - DAY", 16), scene("s2", "INT. HALL - DAY", 16), scene("s3", "INT. HALL - DAY", 8) },
            "Day 1: s1 s2 s3" },
        { "a 6-page scene stands alone", { scene("s1", "INT. HALL - DAY", 48), scene("s2", "INT. HALL - DAY", 8) }, "Day 1: s1 | Day 2: s2" },
        { "INT night before EXT day", { scene("s1", "EXT. HOUSE - DAY", 8), scene("s2", "INT. HOUSE - NIGHT", 8) }, "Day 1: s2 s1" },
        { "DUSK after DAY", { scene("s1", "INT. HOUSE - DUSK", 8), scene("s2", "INT. HOUSE - DAY", 8), scene("s3", "INT. HOUSE - SUNSET", 8) },
            "Day 1: s2 s1 s3" },
        { "locations by the collation, no location first",
            { scene("s1", "INT. émile's - DAY", 8), scene("s2", "INT. Bank - DAY", 8), scene("s3", "BLACK", 8), scene("s4", "INT. EMMA - DAY", 8) },
            "Day 1: s3 s2 s1 s4" },
        { "0 eighths never open a day", { scene("s1", "INT. A - DAY", 40), scene("s2", "INT. A - DAY", 0) }, "Day 1: s1 s2" },
        { "no scenes, no days", {}, "" },
    };
    for (auto const& one : cases) {
        SCOPED_TRACE(one.name);
        OrderedJson schedule = first_pass(one.scenes, "Draft schedule", 40, environment);
        EXPECT_EQ(board_of(schedule, one.scenes), one.board);
        // A draft must come back from reading unchanged, or saving and reopening would alter the
        // board.
        EXPECT_EQ(read_production({ { "schedules", { schedule } } })["schedules"][0], schedule);
    }
    SceneList omitted { scene("s1", "INT. A - DAY", 8) };
    omitted[0].omitted = true;
    EXPECT_EQ(first_pass(omitted, "S", 40, environment)["strips"].dump(), "[]");
    EXPECT_EQ(first_pass({}, "S", 40, environment)["id"], "sched_mjuohs00");
}

TEST_F(ScheduleTest, sync_takes_off_and_appends)
{
    SceneList scenes { scene("s1", "INT. A - DAY", 8), scene("s2", "INT. A - DAY", 8) };
    OrderedJson schedule = first_pass(scenes, "S", 40, environment);
    EXPECT_EQ(sync_schedule(schedule, scenes), schedule);
    scenes[0].omitted = true;
    scenes.push_back(scene("s3", "INT. B - DAY", 8));
    // The omitted s1 leaves the board, and the new s3 goes behind the last break, so it is
    // unscheduled and Day 1 doesn't grow.
    EXPECT_EQ(board_of(sync_schedule(schedule, scenes), scenes), "Day 1: s2 || s3");
}

TEST_F(ScheduleTest, reshaping_the_board)
{
    SceneList scenes { scene("s1", "INT. A - DAY", 24), scene("s2", "INT. A - DAY", 24), scene("s3", "INT. A - DAY", 24) };
    OrderedJson start = first_pass(scenes, "S", 40, environment);
    // Board: s1 D1 s2 D2 s3 D3
    auto moved = move_strip(start, scenes, 4, 1);
    // The target index counts after the strip has been taken out. Without s3 the row is s1 D1 s2
    // D2 D3, and index 1 puts it before Day 1's break. Index 5 in the next move is the end of that
    // row, behind the last break.
    EXPECT_EQ(board_of(moved.schedule, scenes), "Day 1: s1 s3 | Day 2: s2 | Day 3:");
    EXPECT_EQ(moved.message, "Moved scene 3 to Day 1.");
    auto tail = move_strip(start, scenes, 4, 5);
    EXPECT_EQ(board_of(tail.schedule, scenes), "Day 1: s1 | Day 2: s2 | Day 3: || s3");
    // Behind the last break there is no day to name, so the message stops at the scene. The next
    // call moves a break to the front, where it becomes Day 1 itself.
    EXPECT_EQ(move_strip(tail.schedule, scenes, 0, 5).message, "Moved scene 1.");
    EXPECT_EQ(move_strip(start, scenes, 5, 0).message, "Moved the strip to Day 1.");

    // With the last break gone, s3 has none behind it and becomes unscheduled. Taking out the
    // first break, as below, joins s1 and s2 instead.
    auto merged = merge_day(start, 5);
    EXPECT_EQ(board_of(merged.schedule, scenes), "Day 1: s1 | Day 2: s2 || s3") << "merging the last break";
    EXPECT_EQ(merged.message, "Merged Day 3 with the next day.");
    auto joined = merge_day(start, 1);
    EXPECT_EQ(board_of(joined.schedule, scenes), "Day 1: s1 s2 | Day 2: s3");
    // Labels follow position, but an id stays with its break: day_2 is now labelled Day 1.
    EXPECT_EQ(joined.schedule["days"][0]["id"], "day_2");

    // Index 4 is s3 in the row s1 D1 s2 D2 s3, and the new break goes in right after it.
    auto ended = end_day(merged.schedule, 4, environment);
    EXPECT_EQ(board_of(ended.schedule, scenes), "Day 1: s1 | Day 2: s2 | Day 3: s3");
    EXPECT_TRUE(ended.schedule["days"][2]["id"].get<std::string>().starts_with("day_"));
    EXPECT_EQ(ended.message, "Added a day break.");

    OrderedJson dated = set_day_date(start, "day_2", "2026-01-06");
    EXPECT_EQ(dated["days"][1].dump(), R"({"id":"day_2","label":"Day 2","date":"2026-01-06"})");
    EXPECT_FALSE(set_day_date(dated, "day_2", std::nullopt)["days"][1].contains("date"));

    // Out of range, a strip of the wrong kind, an unknown day, a date that isn't one: all unchanged.
    for (auto const& change : { move_strip(start, scenes, 6, 0), move_strip(start, scenes, -1, 0), move_strip(start, scenes, 0, 6),
             end_day(start, 1, environment), end_day(start, 9, environment), merge_day(start, 0), merge_day(start, -3) }) {
        // Six strips give the indices 0 to 5. end_day takes a scene strip and merge_day a break,
        // so index 1 and index 0 are refused although both are on the board.
        EXPECT_FALSE(change.changed);
        EXPECT_EQ(change.schedule, start);
    }
    for (char const* bad : { "2026-02-30", "2026-13-01", "next week", "2026-1-5" })
        EXPECT_EQ(set_day_date(start, "day_1", bad), start) << bad;
    EXPECT_EQ(set_day_date(start, "day_9", "2026-01-05"), start);

    // Every board an operation returns reads back unchanged.
    for (auto const& schedule : { moved.schedule, tail.schedule, merged.schedule, joined.schedule, ended.schedule, dated }) {
        OrderedJson production = store_schedule(empty_production(), schedule);
        EXPECT_EQ(read_production(production).dump(), production.dump());
    }
    OrderedJson with_sheet = empty_production();
    with_sheet["callSheets"].push_back({ { "id", "cs_day_1" }, { "dayId", "day_1" }, { "generalCall", "7:00 AM" } });
    // A call sheet points to its day by dayId. Starting over replaces the days, so the sheet for
    // the old day_1 goes with them.
    OrderedJson redrafted = start_over(store_schedule(with_sheet, moved.schedule), scenes, "Shooting schedule", 40, environment);
    EXPECT_EQ(redrafted["schedules"].size(), 1u);
    EXPECT_EQ(redrafted["callSheets"].dump(), "[]");
    EXPECT_EQ(read_production(redrafted).dump(), redrafted.dump());
}

TEST_F(ScheduleTest, shoot_days_come_sorted_from_the_first_schedule)
{
    SceneList scenes { scene("s1", "INT. A - DAY", 48), scene("s2", "INT. A - DAY", 48), scene("s3", "INT. B - DAY", 4) };
    // Day 1 gets the later date, so the dates expected below show sorting rather than board order.
    OrderedJson schedule = set_day_date(set_day_date(first_pass(scenes, "S", 40, environment), "day_1", "2026-01-09"), "day_2", "2026-01-05");
    OrderedJson other = first_pass({}, "Other", 40, environment);
    other["id"] = "sched_other";
    // The schedule stored last is the one shoot_days reads: its 3 days come back, not the empty
    // board of the other.
    OrderedJson production = store_schedule(store_schedule(empty_production(), other), schedule);
    auto shoot = shoot_days(production, scenes);
    EXPECT_EQ(shoot.scheduled.days.size(), 3u);
    EXPECT_EQ(shoot.scheduled.days[0].eighths, 48);
    EXPECT_EQ(shoot.dates, (std::vector<std::string> { "2026-01-05", "2026-01-09" }));
    EXPECT_EQ(shoot.last_date(), "2026-01-09");
    EXPECT_FALSE(shoot_days(empty_production(), scenes).schedule);
}

TEST_F(ScheduleTest, dates_are_built_from_the_calendar_date)
{
    EXPECT_EQ(text::short_date("2026-01-05"), "Mon, Jan 5");
    EXPECT_EQ(text::short_date("2024-02-29"), "Thu, Feb 29");
    EXPECT_EQ(text::short_date("2000-12-31"), "Sun, Dec 31");
    EXPECT_EQ(text::short_date("soon"), "soon");
    EXPECT_EQ(text::add_days("2026-01-05", 1), "2026-01-06");
    EXPECT_EQ(text::add_days("2024-02-28", 1), "2024-02-29");
    // January and February 2026 have 31 + 28 = 59 days, so the 60th is March 1.
    EXPECT_EQ(text::add_days("2025-12-31", 60), "2026-03-01");
    EXPECT_FALSE(text::add_days("2026-02-30", 1));
}

}
}
