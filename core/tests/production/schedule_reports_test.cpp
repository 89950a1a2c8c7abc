/*
 * Checks the reports drawn from a shooting board, and its sign-offs. The tests build scenes and
 * schedules by hand, put them in a production record and compare what comes back: a day out of
 * days chart, conflicts between people, places and dates, alerts for changes since people were
 * last told, and approvals matched by fingerprint. Several records go through read_production
 * again, because one that reading alters would not survive a save.
 */
#include "support/fixed_environment.h"

#include <quillane/production/production.h>
#include <quillane/production/schedule.h>

#include <gtest/gtest.h>

namespace quillane::production {
namespace {

// Cuts the parts out of the heading by its separators, so a heading needs both ". " and " - ". In
// "INT. KITCHEN - DAY" the dot is at 3 and the dash at 12, and the 7 characters from 5 give
// KITCHEN. The number is the id without its first character, so s12 gives 12.
SceneEntry scene(std::string id, std::string heading, std::vector<std::string> speaking = {}, int eighths = 8)
{
    SceneEntry entry;
    entry.id = id;
    entry.number = id.substr(1);
    entry.heading = heading;
    entry.setting = heading.starts_with("INT") ? "INT" : "EXT";
    auto dot = heading.find(". ");
    auto dash = heading.find(" - ");
    entry.location = heading.substr(dot + 2, dash - dot - 2);
    entry.time = heading.substr(dash + 3);
    entry.eighths = eighths;
    entry.speaking = std::move(speaking);
    return entry;
}

// A board of `days` days, one scene each, in the order given.
OrderedJson board(std::string id, std::string name, std::vector<std::vector<std::string>> const& days)
{
    OrderedJson schedule = { { "id", id }, { "name", name }, { "days", OrderedJson::array() }, { "strips", OrderedJson::array() } };
    for (std::size_t d = 0; d < days.size(); ++d) {
        for (auto const& scene_id : days[d])
            schedule["strips"].push_back({ { "kind", "scene" }, { "sceneId", scene_id } });
        std::string day_id = id + "_day_" + std::to_string(d + 1);
        // The break closes the day: the scenes before it belong to it, and a scene after the last
        // break is unscheduled. Day ids begin with the schedule's id, as in a_day_2, so two boards
        // in one production don't share them.
        schedule["strips"].push_back({ { "kind", "day_break" }, { "dayId", day_id } });
        schedule["days"].push_back({ { "id", day_id }, { "label", "Day " + std::to_string(d + 1) } });
    }
    return schedule;
}

std::string codes(DayOutOfDays const& chart, std::string const& name)
{
    for (auto const& row : chart.rows)
        if (row.name == name) {
            std::string out;
            for (auto const& code : row.codes)
                out += (code.empty() ? "-" : code) + " ";
            return out;
        }
    return "(none)";
}

TEST(DayOutOfDaysTest, codes_holds_and_drops)
{
    SceneList scenes { scene("s1", "INT. A - DAY", { "ANN", "BO" }), scene("s2", "INT. A - DAY", { "BO" }), scene("s3", "INT. A - DAY", { "CY" }),
        scene("s4", "INT. A - DAY", { "BO" }), scene("s5", "INT. A - DAY", { "ANN" }), scene("s6", "INT. A - DAY", { "ANN" }) };
    // ANN works on days 1 and 5, BO on 1, 2 and 4, CY on 3. Idle days between a person's first and
    // last work day are holds, H, unless a drop applies; outside that span the code is blank.
    OrderedJson schedule = board("x", "X", { { "s1" }, { "s2" }, { "s3" }, { "s4" }, { "s5" } });
    schedule["strips"].push_back({ { "kind", "scene" }, { "sceneId", "s6" } }); // unscheduled: adds nothing
    OrderedJson production = empty_production();
    production["tags"].push_back({ { "id", "t" }, { "sceneId", "s3" }, { "category", "cast" }, { "name", "dee" } });

    struct Case {
        char const* name;
        std::optional<int> drop;
        std::string ann;
    };
    // ANN is idle for 3 days, 2 to 4. A limit of 4 is not reached, so she is held; a limit of 3
    // is, so she is dropped on day 1, SWD, and picked up on day 5, PWF.
    for (auto const& one : std::vector<Case> { { "no limit", std::nullopt, "SW H H H WF " }, { "limit 4", 4, "SW H H H WF " },
             { "limit 3", 3, "SWD - - - PWF " } }) {
        SCOPED_TRACE(one.name);
        OrderedJson record = production;
        // The name " ann " still has to find ANN, so case and outer spaces don't count in the
        // match.
        if (one.drop)
            record["elements"].push_back({ { "id", "e" }, { "category", "cast" }, { "name", " ann " }, { "dropAfter", *one.drop } });
        auto chart = day_out_of_days(schedule, scenes, record);
        EXPECT_EQ(chart.day_labels, (std::vector<std::string> { "Day 1", "Day 2", "Day 3", "Day 4", "Day 5" }));
        EXPECT_EQ(codes(chart, "ANN"), one.ann);
        EXPECT_EQ(codes(chart, "BO"), "SW W H WF - ");
        EXPECT_EQ(codes(chart, "CY"), "- - SWF - - ");
        EXPECT_EQ(codes(chart, "DEE"), "- - SWF - - ") << "a cast tag counts, upper-cased";
        EXPECT_EQ(chart.rows[0].name, "ANN");
    }
    // Picked up, dropped again, picked up on the last day.
    OrderedJson record = production;
    record["elements"].push_back({ { "id", "e" }, { "category", "cast" }, { "name", "BO" }, { "dropAfter", 1 } });
    // Days 2 and 4 have no scenes. One idle day meets the limit of 1 both times, so day 3 is a
    // pickup and a drop at once, PWD.
    OrderedJson spread = board("y", "Y", { { "s1" }, {}, { "s2" }, {}, { "s4" } });
    EXPECT_EQ(codes(day_out_of_days(spread, scenes, record), "BO"), "SWD - PWD - PWF ");
}

// Cast are tied to scenes through the character name, and "kid " matches KID. Booked crew such as
// Gus are checked on dated days whatever the scenes, while Gil, away on the same date but only on
// hold, raises no warning. The House stands for scenes set in KITCHEN through its script names,
// whatever their case.
struct ConflictsTest : ::testing::Test {
    SceneList scenes { scene("s1", "INT. KITCHEN - DAY", { "ANN" }), scene("s2", "EXT. ROOF - NIGHT", { "KID" }),
        scene("s3", "INT. KITCHEN - NIGHT", { "KID" }) };
    OrderedJson production = [] {
        OrderedJson record = empty_production();
        record["contacts"] = OrderedJson::parse(R"([
            {"id":"ann","name":"Ann Lee","role":"Cast","character":"ANN","unavailable":["2026-01-06"]},
            {"id":"kid","name":"Kit","role":"Cast","character":"kid ","minor":true},
            {"id":"gaf","name":"Gus","role":"Gaffer","booking":"booked","unavailable":["2026-01-05"]},
            {"id":"grip","name":"Gil","role":"Grip","booking":"hold","unavailable":["2026-01-05"]}])");
        record["locations"] = OrderedJson::parse(R"([{"id":"home","name":"The House","scriptNames":["kitchen"]}])");
        return record;
    }();
};

TEST_F(ConflictsTest, each_kind)
{
    // Days 1 and 3 of Main share a date, and Second unit shoots s1 on that date too, so Ann and
    // the kitchen are wanted twice. KID's two night scenes both fall on Day 2 and give a single
    // curfew warning.
    OrderedJson first = board("a", "Main", { { "s1" }, { "s2", "s3" }, { "s1" } });
    first["days"][0]["date"] = "2026-01-05";
    first["days"][1]["date"] = "2026-01-06";
    first["days"][2]["date"] = "2026-01-05";
    OrderedJson second = board("b", "Second unit", { { "s1" } });
    second["days"][0]["date"] = "2026-01-05";
    production["schedules"] = { first, second };
    // From 7:00 to 17:00 makes the 10.0 hours in the minor_hours text.
    production["reports"] = OrderedJson::parse(R"([{"id":"dr","dayId":"a_day_2","completed":[],"partial":[],"crewCall":"7:00","cameraWrap":"17:00"}])");
    production = read_production(production);

    std::string out;
    for (auto const& conflict : conflicts(production, scenes))
        out += conflict.kind + " " + conflict.day_id + " " + conflict.contact_id.value_or("-") + ": " + conflict.text + "\n";
    EXPECT_EQ(out,
        "unavailable a_day_1 gaf: Gus (Gaffer) is booked but can't work Day 1 (Mon, Jan 5).\n"
        "minor_hours a_day_2 kid: Kit is a minor and Day 2 (Tue, Jan 6) ran 10.0 hours. Check the limits for their age.\n"
        "minor_night a_day_2 kid: Kit is a minor with a night scene on Day 2 (Tue, Jan 6). Check the curfew rules for their age.\n"
        "same_date a_day_3 -: Day 1 and Day 3 are both on Mon, Jan 5 in Main.\n"
        "unavailable a_day_3 gaf: Gus (Gaffer) is booked but can't work Day 3 (Mon, Jan 5).\n"
        "double_booked b_day_1 ann: Ann Lee is in two places on Mon, Jan 5: Day 1 of one schedule and Day 1 of Second unit.\n"
        "unavailable b_day_1 gaf: Gus (Gaffer) is booked but can't work Day 1 (Mon, Jan 5).\n"
        "double_booked b_day_1 -: The House is in two places on Mon, Jan 5: Day 1 of one schedule and Day 1 of Second unit.\n");

    // Undated days are never checked for availability or double booking; Ann can't work Jan 6.
    production["schedules"][0]["days"][0].erase("date");
    production["schedules"][0]["strips"][0]["sceneId"] = "s1";
    // This day holds s1, where ANN speaks, so the new date puts her on the one day she is
    // unavailable.
    production["schedules"][1]["days"][0]["date"] = "2026-01-06";
    auto found = conflicts(production, scenes);
    ASSERT_FALSE(found.empty());
    bool ann = false;
    for (auto const& conflict : found)
        ann |= conflict.text == "Ann Lee (ANN) can't work Day 1 (Tue, Jan 6).";
    EXPECT_TRUE(ann);
}

TEST_F(ConflictsTest, change_alerts_and_their_message)
{
    testing::FixedEnvironment environment;
    scenes.push_back(scene("s12", "INT. KITCHEN - NIGHT", { "ANN" }));
    OrderedJson before = board("a", "Main", { { "s1" }, { "s12" }, { "s2", "s3" } });
    before["days"][1]["date"] = "2026-01-06";
    before["days"][2]["date"] = "2026-01-07";
    OrderedJson after = before;
    // Scene 12 goes to the tail; Day 3 loses its date.
    after["strips"].erase(after["strips"].begin() + 2);
    // The row was s1, break, s12, break, s2, s3, break, so index 2 took out scene 12. Behind the
    // last break it belongs to no day.
    after["strips"].push_back({ { "kind", "scene" }, { "sceneId", "s12" } });
    after["days"][2].erase("date");
    production["schedules"] = { after };
    EXPECT_EQ(schedule_changes(production, scenes, environment).dump(), "[]") << "tracking is off";
    // Changes are measured against the schedule kept under "notified"; without that entry there is
    // nothing to compare with.
    production["notified"] = before;
    OrderedJson alerts = schedule_changes(production, scenes, environment);
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0]["text"], "Scene 12 (INT. KITCHEN - NIGHT) moved from Day 2 (Tue, Jan 6) to not scheduled.");
    // An alert names the people it touches: ANN speaks in scene 12. The lost date of Day 3
    // concerns KID, who is in its scenes, and Gus as booked crew, but not Gil, who is on hold.
    EXPECT_EQ(alerts[0]["contactIds"].dump(), R"(["ann"])");
    EXPECT_EQ(alerts[1]["text"], "Day 3 is now without a date (was Wed, Jan 7).");
    EXPECT_EQ(alerts[1]["contactIds"].dump(), R"(["gaf","kid"])");
    EXPECT_EQ(alerts[0]["at"], "2026-01-01T00:00:00.000Z");
    EXPECT_TRUE(alerts[0]["id"].get<std::string>().starts_with("al_"));
    OrderedJson logged = production;
    logged["alerts"] = alerts;
    EXPECT_EQ(read_production(logged)["alerts"], alerts);

    // "Done, they know": nothing left to tell, the alerts logged as sent; a malformed one is left out.
    OrderedJson told = mark_told(production, scenes, OrderedJson::array({ alerts[0], alerts[1], { { "id", "al_x" } } }));
    // mark_told also makes the current schedule the "notified" one, which is why a second
    // comparison finds no change.
    EXPECT_EQ(schedule_changes(told, scenes, environment).dump(), "[]");
    ASSERT_EQ(told["alerts"].size(), 2u);
    EXPECT_EQ(told["alerts"][1]["sent"], true);
    EXPECT_EQ(read_production(told).dump(), told.dump());
    EXPECT_EQ(track_changes(production, scenes)["notified"], production["schedules"][0]);

    EXPECT_EQ(change_message(alerts, "Roof"),
        "Roof: schedule changes\n\n"
        "\xE2\x80\xA2 Scene 12 (INT. KITCHEN - NIGHT) moved from Day 2 (Tue, Jan 6) to not scheduled.\n"
        "\xE2\x80\xA2 Day 3 is now without a date (was Wed, Jan 7).\n\n"
        "The latest call sheet has the details.");
}

TEST(ApprovalTest, fingerprints_and_sign_off)
{
    // Approvals store fingerprints, so these values must not drift: with another hash, earlier
    // sign-offs would compare as changed.
    EXPECT_EQ(fingerprint(""), "cbf29ce484222325");
    EXPECT_EQ(fingerprint("a"), "af63dc4c8601ec8c");
    // One step per UTF-16 unit: "é" is one unit, not two bytes.
    EXPECT_EQ(fingerprint("\xC3\xA9").size(), 16u);
    EXPECT_NE(fingerprint("\xC3\xA9"), fingerprint("e"));

    OrderedJson budget = OrderedJson::parse(R"({"currency":"USD","contingencyPct":10.0,"lines":[{"id":"bl","account":"1100","description":"","quantity":10.0,"units":"days","rate":100},{"id":"b2","account":"1100","description":"","quantity":1.15,"units":"each","rate":1}]})");
    // The budget is read, dumped and read again, and its content must stay the same text. For
    // that, canonical_json writes 10.0 as 10 and leaves 1.15 as it is.
    OrderedJson reread = read_budget(OrderedJson::parse(read_budget(budget).dump()));
    EXPECT_EQ(budget_content(budget), budget_content(reread));
    EXPECT_EQ(canonical_json(budget["lines"][0]["quantity"]), "10");
    EXPECT_EQ(canonical_json(budget["lines"][1]["quantity"]), "1.15");
    // Keys keep the order given, b before a; they are not sorted.
    EXPECT_EQ(canonical_json(OrderedJson::parse(R"({"b":[1e-7,0.1],"a":"\u0000"})")), R"({"b":[1e-07,0.1],"a":"\u0000"})");

    testing::FixedEnvironment environment;
    // A signer of nothing but spaces becomes Producer.
    OrderedJson first = sign_off("schedule", "sched_1", "Shooting schedule", "content", "  ", environment);
    EXPECT_EQ(first["by"], "Producer");
    EXPECT_EQ(first["refId"], "sched_1");
    EXPECT_EQ(first["fingerprint"], fingerprint("content"));
    environment.advance(1000);
    OrderedJson second = sign_off("schedule", "sched_1", "Shooting schedule", "content 2", "Ada", environment);
    OrderedJson script = sign_off("script", "", "Script draft", "content", "Ada", environment);
    EXPECT_FALSE(script.contains("refId"));
    // The newer sign-off stands first here, so simply taking the last matching entry would return
    // the Producer's instead of Ada's.
    OrderedJson approvals = { second, first, script };
    OrderedJson production = empty_production();
    production["approvals"] = approvals;
    EXPECT_EQ(read_production(production)["approvals"], approvals);

    auto latest = latest_approval(approvals, "schedule", "sched_1", fingerprint("content 2"));
    EXPECT_EQ(latest.approval->value("by", ""), "Ada");
    EXPECT_FALSE(latest.changed);
    EXPECT_TRUE(latest_approval(approvals, "schedule", "sched_1", fingerprint("moved")).changed);
    // Subject and reference must both match: sched_2 has no approval, while an empty reference
    // finds the script's, which has no refId.
    EXPECT_FALSE(latest_approval(approvals, "schedule", "sched_2", "").approval);
    EXPECT_EQ(latest_approval(approvals, "script", "", fingerprint("content")).approval->value("subject", ""), "script");
}

}
}
