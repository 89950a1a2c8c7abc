/*
 * Checks how the people and places of a production are filled in from its script: speaking parts
 * become contacts, candidates are cast into them, and headings become locations. Names are
 * compared without regard to letter case, and a part is counted once however often it speaks.
 * Functions that add something return the new record together with the new id or a message, and
 * the tests feed that record into the next call.
 */
#include "support/fixed_environment.h"

#include <quillane/production/people.h>
#include <quillane/production/production.h>

#include <gtest/gtest.h>

namespace quillane::production {
namespace {

SceneEntry scene(std::string id, std::optional<std::string> location, std::vector<std::string> speaking, bool omitted = false)
{
    SceneEntry entry;
    entry.id = id;
    entry.heading = "INT. " + location.value_or("") + " - DAY";
    entry.setting = "INT";
    entry.location = location;
    entry.speaking = std::move(speaking);
    entry.omitted = omitted;
    return entry;
}

// The id maker is built from the environment and so has to follow it. s4 is omitted, so neither
// GHOST nor CELLAR may turn up in the results.
struct PeopleTest : ::testing::Test {
    testing::FixedEnvironment environment;
    script::IdMaker ids { environment };
    SceneList scenes { scene("s1", "KITCHEN", { "MAYA", "JO" }), scene("s2", "ROOF", { "MAYA (V.O.)", "SAM" }),
        scene("s3", "KITCHEN", { "JO", "MAYA" }), scene("s4", "CELLAR", { "GHOST" }, true) };
};

TEST_F(PeopleTest, speaking_parts_are_added_once_without_extensions)
{
    SceneList maya { scene("s1", "A", { "MAYA", "MAYA (V.O.)" }) };
    OrderedJson empty = read_production(OrderedJson::object());
    EXPECT_EQ(unplayed_parts(empty, maya), std::vector<std::string> { "MAYA" });
    OrderedJson added = add_speaking_parts(empty, maya, environment);
    ASSERT_EQ(added["contacts"].size(), 1u);
    EXPECT_EQ(added["contacts"][0]["character"], "MAYA");
    EXPECT_EQ(added["contacts"][0]["role"], "Cast");
    EXPECT_EQ(added["contacts"][0]["name"], "");
    EXPECT_TRUE(added["contacts"][0]["id"].get<std::string>().starts_with("person_"));
    EXPECT_EQ(read_production(added), added);
    EXPECT_TRUE(unplayed_parts(added, maya).empty());
    // Adding the parts a second time changes nothing, as every part already has a contact.
    EXPECT_EQ(add_speaking_parts(added, maya, environment), added);
}

TEST_F(PeopleTest, parts_sort_by_scenes_then_first_scene_and_candidates_only_parts_last)
{
    OrderedJson record = read_production(OrderedJson::object());
    record = add_candidate(record, " guard #2 ", "", ids)->first;
    record = add_candidate(record, "SAM", "Tom", ids)->first;
    auto parts = casting_parts(scenes, record);
    std::vector<std::string> names;
    for (auto const& part : parts)
        names.push_back(part.name + ":" + std::to_string(part.scenes) + ":" + std::to_string(part.candidates.size()));
    // MAYA counts three scenes because the "(V.O.)" in s2 is ignored. The guard's name is trimmed
    // and put in capitals, and as the part is in no scene it comes last, without a first scene.
    EXPECT_EQ(names, (std::vector<std::string> { "MAYA:3:0", "JO:2:0", "SAM:1:1", "GUARD #2:0:1" }));
    EXPECT_FALSE(parts.back().first_scene);
    EXPECT_FALSE(add_candidate(record, "   ", "x", ids));
}

TEST_F(PeopleTest, casting_a_second_candidate_sends_the_first_back_to_offer)
{
    OrderedJson record = read_production(OrderedJson::object());
    auto [with_ana, ana] = *add_candidate(record, "maya", "Ana Ruiz", ids);
    with_ana["candidates"][0]["email"] = "ana@example.com";
    auto first = cast_as(with_ana, ana, ids);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->message, "Ana Ruiz cast as MAYA, and added to cast and crew.");
    auto const& made = first->production["contacts"][0];
    EXPECT_EQ(made["name"], "Ana Ruiz");
    EXPECT_EQ(made["department"], "Cast");
    EXPECT_EQ(made["character"], "MAYA");
    EXPECT_EQ(made["email"], "ana@example.com");
    EXPECT_EQ(read_production(first->production), first->production);

    // "MAYA" and the earlier "maya" are the same part, so this candidate competes with the first.
    // With no name given, the message says "They".
    auto [with_bea, bea] = *add_candidate(first->production, "MAYA", "", ids);
    auto second = cast_as(with_bea, bea, ids);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->message, "They cast as MAYA, and added to cast and crew.");
    EXPECT_EQ(second->production["candidates"][0]["status"], "offer");
    EXPECT_EQ(second->production["candidates"][1]["status"], "cast");
    // The part keeps its one contact: the name follows the new candidate, while the email already
    // there stays.
    ASSERT_EQ(second->production["contacts"].size(), 1u);
    EXPECT_EQ(second->production["contacts"][0]["name"], "");
    EXPECT_EQ(second->production["contacts"][0]["email"], "ana@example.com");
    EXPECT_FALSE(cast_as(with_bea, "cand_unknown", ids));
}

TEST_F(PeopleTest, audition_schedule_lists_booked_candidates_in_time_order)
{
    OrderedJson record = read_production(OrderedJson::parse(R"({"candidates":[
        {"id":"c1","role":"MAYA","name":"Ana","status":"audition","audition":"2026-02-03T10:30","notes":"=cmd"},
        {"id":"c2","role":"JO","name":"Bo","status":"considering"},
        {"id":"c3","role":"JO","name":"Cy, Jr.","status":"offer","audition":"2026-02-03T09:00","phone":"+1 555"}]})"));
    // c3 comes first because its time is earlier, and c2 is left out because it has no audition
    // time. The comma in "Cy, Jr." forces quotes, and values starting with = or + get an
    // apostrophe so that a spreadsheet takes them as text.
    EXPECT_EQ(audition_csv(record), "When,Role,Name,Agent,Phone,Email,Status,Notes\r\n"
                                    "2026-02-03 09:00,JO,\"Cy, Jr.\",,\"'+1 555\",,Offer out,\r\n"
                                    "2026-02-03 10:30,MAYA,Ana,,,,Auditioning,\"'=cmd\"\r\n");
    // The colon becomes a space and the space after it stays, hence two in a row.
    EXPECT_EQ(audition_file_name("Night: Diner"), "Night  Diner - Auditions.csv");
}

TEST_F(PeopleTest, places_from_the_script_link_each_unlinked_place_once)
{
    OrderedJson record = read_production(OrderedJson::parse(R"({"locations":[{"id":"l1","name":"Rosie's","scriptNames":["kitchen"]}]})"));
    auto places = script_places(scenes, record);
    ASSERT_EQ(places.size(), 2u);
    EXPECT_TRUE(places[0].linked);
    EXPECT_EQ(places[1].name, "ROOF");
    EXPECT_FALSE(places[1].linked);
    // KITCHEN is already linked through "kitchen" and ROOF is asked for twice, so one location is
    // added, and its id is returned.
    auto [added, first] = add_places(record, { "ROOF", "KITCHEN", "ROOF" }, ids);
    ASSERT_EQ(added["locations"].size(), 2u);
    EXPECT_EQ(added["locations"][1]["id"], first);
    EXPECT_EQ(added["locations"][1]["scriptNames"].dump(), R"(["ROOF"])");
    EXPECT_EQ(added["locations"][1]["status"], "scouting");
    EXPECT_EQ(read_production(added), added);
    // An empty list still adds one location, with no script names, for a place entered by hand.
    auto [empty, empty_id] = add_places(record, {}, ids);
    EXPECT_EQ(empty["locations"][1]["scriptNames"].dump(), "[]");
    // KITCHEN is played in s1 and s3.
    EXPECT_EQ(scenes_played(record["locations"][0], scenes), 2);
}

}
}
