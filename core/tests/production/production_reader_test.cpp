/*
 * Pins how stored production and budget records are cleaned when read: what is kept, dropped,
 * defaulted, sorted or cut to a limit. Each test feeds JSON to a reader and compares the result,
 * mostly as dumped text, so field order is part of what is checked. The last test runs both
 * readers and then moves paperwork from the production record into the budget, which needs both
 * records to have been read first.
 */
#include <quillane/production/production.h>
#include <quillane/text/json_limits.h>

#include <gtest/gtest.h>

namespace quillane::production {
namespace {

// The text must be valid JSON, since the parse result is dereferenced without a test.
OrderedJson json(std::string_view text)
{
    return *text::parse_json(text);
}

// Reads a record and dumps it without its empty standard lists, which keeps the expected strings
// short. A list with entries always stays, so an unexpected survivor still shows up in the
// comparison.
std::string read(std::string_view production)
{
    OrderedJson out = read_production(json(production));
    // Only the members a case is about; the twelve empty lists are pinned once below.
    for (char const* always : { "tags", "elements", "sceneBreakdowns", "contacts", "locations", "schedules", "callSheets",
             "shots", "editNotes", "vfxShots", "musicCues", "deliverables" }) {
        // Indexing a missing key adds a null, which counts as empty and is erased again. A list
        // missing altogether would therefore go unnoticed here; the test of the empty record
        // catches it.
        if (out[always].empty())
            out.erase(always);
    }
    return out.dump();
}

TEST(ProductionReaderTest, anything_but_an_object_reads_as_the_empty_record)
{
    std::string empty = R"({"tags":[],"elements":[],"sceneBreakdowns":[],"contacts":[],"locations":[],"schedules":[],"callSheets":[],"shots":[],"editNotes":[],"vfxShots":[],"musicCues":[],"deliverables":[]})";
    // The last value has lists of the wrong type, a number and an object, and each reads as an
    // empty list without spoiling the rest.
    for (auto const* value : { "null", "[1,2]", "7", "\"x\"", "{}", R"({"tags":5,"contacts":{}})" }) {
        SCOPED_TRACE(value);
        EXPECT_EQ(read_production(json(value)).dump(), empty);
    }
}

// A bad required field costs the whole record, while a bad optional field is left out and the
// record stays. References count too: a tag needs its custom category to be listed, and a day
// break needs its day to exist.
TEST(ProductionReaderTest, keeps_only_what_conforms)
{
    // The name is only for the failure message; stored goes through read(), and expected is its
    // dump without the empty lists.
    struct Case {
        char const* name;
        std::string stored;
        std::string expected;
    };
    // One character more than 2,000, for the tag note. Its first 201 characters also serve as a
    // department that is too long.
    std::string long_note(2'001, 'n');
    std::string long_name(201, 'x');
    std::string many_dates;
    for (int day = 500; day >= 1; --day)
        many_dates += (many_dates.empty() ? "" : ",") + std::string("\"") + std::to_string(2000 + day / 12) + "-0" + std::to_string(1 + day % 9) + "-1" + std::to_string(day % 10) + "\"";
    // Several rows turn on which duplicate wins. An entry that fails the rules doesn't claim its
    // id: the first contact has a number for a name, so the second is kept and the third is the
    // duplicate. A category without a label takes the part of its id after "custom:", labels are
    // trimmed, and "hidden": false isn't written back. A quantity of 3.0 is stored as the whole
    // number 3, while 0 is left out.
    std::vector<Case> cases {
        { "a custom tag survives only when its category is listed",
            R"({"tags":[{"id":"t1","sceneId":"s","category":"custom:drones","name":"Drone"},{"id":"t2","sceneId":"s","category":"props","name":"Gun","extra":1}]})",
            R"({"tags":[{"id":"t2","sceneId":"s","category":"props","name":"Gun"}]})" },
        { "listed, it stays, and the category gets a label",
            R"({"categories":[{"id":"custom:drones"},{"id":"custom:drones","label":"Twice"},{"id":"bogus"},{"id":"props","label":"  Stuff ","color":"#abcdef","hidden":false}],"tags":[{"id":"t1","sceneId":"s","category":"custom:drones","name":"Drone"}]})",
            R"({"tags":[{"id":"t1","sceneId":"s","category":"custom:drones","name":"Drone"}],"categories":[{"id":"custom:drones","label":"drones"},{"id":"props","label":"Stuff","color":"#abcdef"}]})" },
        { "the first contact that passes wins its id",
            R"({"contacts":[{"id":"c","name":5,"role":""},{"id":"c","name":"Second","role":"Cast"},{"id":"c","name":"Third","role":"Cast"}]})",
            R"({"contacts":[{"id":"c","name":"Second","role":"Cast"}]})" },
        { "two breakdowns of one scene keep the first",
            R"({"sceneBreakdowns":[{"sceneId":"s","notes":"one"},{"sceneId":"s","notes":"two"}]})",
            R"({"sceneBreakdowns":[{"sceneId":"s","notes":"one"}]})" },
        { "a day break to a missing day is dropped",
            R"({"schedules":[{"id":"sc","name":"A","days":[{"id":"d1","label":"Day 1"}],"strips":[{"kind":"scene","sceneId":"s1"},{"kind":"day_break","dayId":"d9"},{"kind":"day_break","dayId":"d1"},{"kind":"banner","text":"Lunch"},{"kind":"odd"}]}]})",
            R"({"schedules":[{"id":"sc","name":"A","days":[{"id":"d1","label":"Day 1"}],"strips":[{"kind":"scene","sceneId":"s1"},{"kind":"day_break","dayId":"d1"},{"kind":"banner","text":"Lunch"}]}]})" },
        { "element flags are kept known and in standard order",
            R"({"elements":[{"id":"e","category":"props","name":"Pool","flags":["water","minors","bogus"],"aliases":[" ","pool toy"]}]})",
            R"({"elements":[{"id":"e","category":"props","name":"Pool","aliases":["pool toy"],"flags":["minors","water"]}]})" },
        { "a latitude without a longitude is dropped with it",
            R"({"locations":[{"id":"l","name":"Roof","lat":40}]})",
            R"({"locations":[{"id":"l","name":"Roof","scriptNames":[]}]})" },
        { "a long optional note is left out, a long required name drops the record",
            R"({"contacts":[{"id":"a","name":"A","role":"","department":")" + long_note.substr(0, 201) + R"("},{"id":"b","name":")" + long_name + R"(","role":""}],"tags":[{"id":"t","sceneId":"s","category":"props","name":"x","note":")" + long_note + R"("}]})",
            R"({"tags":[{"id":"t","sceneId":"s","category":"props","name":"x"}],"contacts":[{"id":"a","name":"A","role":""}]})" },
        { "ranges, quantities and whole numbers",
            R"({"tags":[{"id":"t","sceneId":"s","category":"props","name":"x","range":{"start":2,"end":5},"quantity":3.0},{"id":"u","sceneId":"s","category":"props","name":"y","range":{"start":-1,"end":5},"quantity":0}]})",
            R"({"tags":[{"id":"t","sceneId":"s","category":"props","name":"x","range":{"start":2,"end":5},"quantity":3},{"id":"u","sceneId":"s","category":"props","name":"y"}]})" },
    };
    for (auto const& row : cases) {
        // Adds the row's name to a failure, as all rows share the one EXPECT below.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(read(row.stored), row.expected);
    }
}

TEST(ProductionReaderTest, fixed_limits_hold)
{
    OrderedJson alerts = OrderedJson::array();
    // 50 more than the limit of 200. The oldest entries are the ones to go, so the first survivor
    // is al_50.
    for (int i = 0; i < 250; ++i)
        alerts.push_back({ { "id", "al_" + std::to_string(i) }, { "at", "2026-01-05T09:30:00.000Z" }, { "text", "x" } });
    OrderedJson dates = OrderedJson::array();
    // Months run from 01 to 12 and days from 10 to 28, so each date is valid. That makes only 12 x
    // 19 = 228 different dates among the 500, in no sorted order.
    for (int i = 500; i > 0; --i)
        dates.push_back("2026-" + std::string(i % 12 < 9 ? "0" : "") + std::to_string(i % 12 + 1) + "-" + std::to_string(10 + i % 19));
    // The earliest date goes in last, so finding it first in the result shows that the list was
    // sorted.
    dates.push_back("2026-01-10");
    // One tag more than the limit of 5,000.
    OrderedJson tags = OrderedJson::array();
    for (int i = 0; i < 5'001; ++i)
        tags.push_back({ { "id", "t" + std::to_string(i) }, { "sceneId", "s" }, { "category", "props" }, { "name", "x" } });
    OrderedJson stored = { { "alerts", alerts }, { "contacts", { { { "id", "c" }, { "name", "" }, { "role", "" }, { "unavailable", dates } } } },
        { "tags", tags } };
    OrderedJson out = read_production(stored);
    ASSERT_EQ(out["alerts"].size(), 200u);
    EXPECT_EQ(out["alerts"][0]["id"], "al_50");
    auto const& unavailable = out["contacts"][0]["unavailable"];
    EXPECT_LE(unavailable.size(), 400u);
    EXPECT_EQ(unavailable[0], "2026-01-10");
    EXPECT_TRUE(std::is_sorted(unavailable.begin(), unavailable.end()));
    EXPECT_EQ(out["tags"].size(), 5'000u);
}

TEST(BudgetReaderTest, keeps_lines_deals_and_expenses_that_conform)
{
    // The lower-case currency isn't accepted and falls back to USD. Negative quantities and rates
    // are fine on a line, but a deal with a rate of 0 is dropped. Line bl2 goes because of its
    // account, so the expense pointing at it stays and loses only its lineId, while the one for
    // bl1 keeps its link.
    OrderedJson out = read_budget(json(R"({"currency":"eur","contingencyPct":12.5,
        "lines":[{"id":"bl1","account":"2600","description":"","quantity":-2,"units":"each","rate":-500},
                 {"id":"bl2","account":"9999","description":"","quantity":1,"units":"each","rate":5}],
        "deals":[{"contactId":"c1","rate":0,"unit":"day"},{"contactId":"c2","rate":100,"unit":"week"}],
        "expenses":[{"id":"ex1","kind":"po","date":"2026-01-05","account":"2600","amount":100,"vendor":"","description":"","lineId":"bl2"},
                    {"id":"ex2","kind":"po","date":"2026-01-05","account":"2600","amount":100,"vendor":"","description":"","lineId":"bl1"}]})"));
    EXPECT_EQ(out.dump(),
        R"({"currency":"USD","contingencyPct":12.5,"lines":[{"id":"bl1","account":"2600","description":"","quantity":-2,"units":"each","rate":-500}],)"
        R"("deals":[{"contactId":"c2","rate":100,"unit":"week"}],)"
        R"("expenses":[{"id":"ex1","kind":"po","date":"2026-01-05","account":"2600","amount":100,"vendor":"","description":""},)"
        R"({"id":"ex2","kind":"po","date":"2026-01-05","account":"2600","amount":100,"vendor":"","description":"","lineId":"bl1"}]})");
}

TEST(BudgetReaderTest, paperwork_of_older_files_moves_to_the_budget_once)
{
    // Reading the production record still keeps paperwork, so that there is something left to
    // move.
    OrderedJson production = read_production(json(
        R"({"paperwork":[{"id":"pw1","kind":"permit","title":"Old","status":"needed"},{"id":"pw2","kind":"other","title":"New","status":"sent"}]})"));
    OrderedJson budget = read_budget(json(R"({"paperwork":[{"id":"pw1","kind":"permit","title":"Kept","status":"signed"}]})"));
    // Changes both records in place. On a shared id the budget's own entry wins, so pw1 keeps the
    // title "Kept"; pw2 is new and is appended.
    move_paperwork(production, budget);
    EXPECT_FALSE(production.contains("paperwork"));
    EXPECT_EQ(budget["paperwork"].dump(),
        R"([{"id":"pw1","kind":"permit","title":"Kept","status":"signed"},{"id":"pw2","kind":"other","title":"New","status":"sent"}])");
}

}
}
