/*
 * Checks the date arithmetic that finds the next Monday, and the production record and budget that
 * welcome_project builds from the sample script. The second test makes one set of records in a
 * fixed environment and then goes through contacts, tags, locations, schedule, call sheet and
 * budget. Besides single values it checks how the records refer to each other by id.
 */
#include "support/fixed_environment.h"

#include <quillane/formats/sample_script.h>
#include <quillane/production/production.h>
#include <quillane/production/welcome_project.h>

#include <gtest/gtest.h>

namespace quillane::production {
namespace {

TEST(WelcomeProjectTest, next_monday_is_calendar_arithmetic)
{
    struct Case {
        char const* today;
        std::optional<std::string> monday;
    };
    // The result lies strictly after today: 1 day on from a Sunday, 7 from a Monday. From
    // 2028-02-28 the 7 days cross the leap day and end on March 6. A date that isn't in the
    // calendar gives no result.
    std::vector<Case> cases {
        { "2026-01-05", "2026-01-12" }, // a Monday: a week ahead
        { "2026-01-04", "2026-01-05" }, // a Sunday
        { "2026-03-07", "2026-03-09" }, // the Saturday before clocks change in the United States
        { "2026-10-24", "2026-10-26" }, // and in Europe
        { "2026-12-31", "2027-01-04" },
        { "2028-02-28", "2028-03-06" },
        { "2026-02-30", std::nullopt },
    };
    for (auto const& one : cases)
        EXPECT_EQ(next_monday(one.today), one.monday) << one.today;
}

TEST(WelcomeProjectTest, the_sample_with_cast_places_a_dated_schedule_and_a_budget)
{
    testing::FixedEnvironment environment;
    script::IdMaker ids(environment);
    auto sample = formats::read_sample_script(ids);
    auto records = welcome_project(*sample, "2026-03-02", environment);
    auto const& production = records.production;

    EXPECT_EQ(read_production(production), production);
    EXPECT_EQ(read_budget(records.budget), records.budget);

    auto const& contacts = production["contacts"];
    // Stops the test on a short list, since the checks below index the second contact from the
    // end.
    ASSERT_GE(contacts.size(), 3u);
    EXPECT_EQ(contacts[0]["name"], "Actor 1");
    EXPECT_EQ(contacts[0]["role"], "Cast");
    EXPECT_TRUE(contacts[0]["id"].get<std::string>().starts_with("ct_"));
    // The whole object is compared, with its own id filled in, so an extra or missing key fails
    // too.
    EXPECT_EQ(contacts[contacts.size() - 2], OrderedJson({ { "id", contacts[contacts.size() - 2]["id"] }, { "name", "Director" },
                                                  { "role", "Director" }, { "department", "Direction" } }));
    EXPECT_EQ(contacts.back()["role"], "1st Assistant Director");

    auto const& tag = production["tags"][0];
    EXPECT_EQ(tag["id"], "tag_" + tag["sceneId"].get<std::string>() + "_" + tag["name"].get<std::string>());
    EXPECT_EQ(tag["category"], "cast");

    auto const& place = production["locations"][0];
    // The name is the script's CANAL TOWPATH in mixed case; the script's own spelling stays in
    // scriptNames.
    EXPECT_EQ(place["name"], "Canal Towpath");
    EXPECT_EQ(place["scriptNames"], OrderedJson::array({ "CANAL TOWPATH" }));
    EXPECT_EQ(place["notes"], "A stand-in location for the welcome project.");

    ASSERT_EQ(production["schedules"].size(), 1u);
    auto const& days = production["schedules"][0]["days"];
    EXPECT_EQ(production["schedules"][0]["name"], "Welcome schedule");
    // Days follow the given Monday one date apiece: k = 0 gives 2026-03-02. The text holds a
    // single digit, so this works up to 03-09, eight days.
    for (std::size_t k = 0; k < days.size(); ++k)
        EXPECT_EQ(days[k]["date"], "2026-03-0" + std::to_string(2 + k));
    ASSERT_EQ(production["callSheets"].size(), 1u);
    auto const& sheet = production["callSheets"][0];
    // The one sheet belongs to the first day, and its id is built from that day's id.
    EXPECT_EQ(sheet["id"], "cs_" + days[0]["id"].get<std::string>());
    EXPECT_EQ(sheet["dayId"], days[0]["id"]);
    EXPECT_EQ(sheet["generalCall"], "7:00 AM");

    auto const& lines = records.budget["lines"];
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0]["account"], "1500");
    bool packages = false;
    for (auto const& line : lines)
        packages = packages || line["description"] == "Camera package";
    EXPECT_TRUE(packages);
}

}
}
