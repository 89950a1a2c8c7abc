/*
 * Checks the call sheet of one shooting day from draft to printed page, against a small production
 * held in the fixture. A sheet is drafted from the schedule, the scenes and the contacts, stored
 * in the record, filled in with sun times and weather, and then drawn as a PDF. The steps build on
 * one another: filling in needs a stored sheet, a dated day and a place with coordinates. The
 * clock is fixed, so dates count as near, far or past in the same way on every run. The PDF tests
 * hand the bytes to outside command-line tools and are skipped where those are not installed.
 */
#include "support/fixed_environment.h"

#include <quillane/production/call_sheet.h>
#include <quillane/production/call_sheet_pdf.h>
#include <quillane/production/production.h>
#include <quillane/production/schedule.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace quillane::production {
namespace {

// Builds a scene whose number is its id without the first character, so "s1" gets number "1" and
// the id must not be empty. The heading is put together from the parts, as in "INT. DINER - DAY".
SceneEntry scene(std::string id, std::string setting, std::optional<std::string> location, std::string time, int eighths,
    std::vector<std::string> speaking)
{
    SceneEntry entry;
    entry.id = id;
    entry.number = id.substr(1);
    entry.setting = setting;
    entry.location = location;
    entry.heading = setting + ". " + location.value_or("NOWHERE") + " - " + time;
    entry.time = time;
    entry.eighths = eighths;
    entry.speaking = std::move(speaking);
    return entry;
}

// Day 1 shoots s1 and s2 at the diner (2026-01-10); day 2 shoots s3 at the roof, which no place plays.
struct CallSheetTest : ::testing::Test {
    testing::FixedEnvironment environment; // 2026-01-01T00:00Z
    SceneList scenes { scene("s1", "INT", "DINER", "DAY", 10, { "MAYA", "JO" }),
        scene("s2", "EXT", "DINER", "NIGHT", 3, { "MAYA" }), scene("s3", "EXT", "ROOF", "DAY", 8, { "JO" }),
        scene("s4", "INT", "BANK", "DAY", 8, { "SAM" }) };
    // A day_break strip closes the day it names, so the scenes before it belong to that day, and
    // s4, after the last break, is on no day. The data is uneven on purpose: a name with spaces
    // around it, an empty name, a script name in lower case, and a cast member, EXTRA, who is
    // tagged in s1 but does not speak there.
    OrderedJson production = read_production(OrderedJson::parse(R"({
        "contacts": [
            {"id":"c_sam","name":"Sam Hill","role":"Cast","character":"SAM"},
            {"id":"c_maya","name":"  Ana Ruiz ","role":"Cast","character":"MAYA"},
            {"id":"c_jo","name":"","role":"Cast","character":"JO"},
            {"id":"c_grip","name":"Lee","role":"Key grip"},
            {"id":"c_tag","name":"Tagged","role":"Cast","character":"EXTRA"}],
        "locations": [
            {"id":"l_bank","name":"First Bank","scriptNames":["BANK"]},
            {"id":"l_diner","name":"Rosie's","scriptNames":["diner"],"address":"12 Main St","parking":"Lot behind",
             "nearestHospital":"St. Luke's, 2 mi","lat":29.7604,"lon":-95.3698}],
        "tags": [{"id":"t1","sceneId":"s1","blockId":"b","category":"cast","name":"EXTRA"}],
        "schedules": [{"id":"sched","name":"S","days":[{"id":"day_1","label":"Day 1","date":"2026-01-10"},
            {"id":"day_2","label":"Day 2"}],
            "strips":[{"kind":"scene","sceneId":"s1"},{"kind":"scene","sceneId":"s2"},{"kind":"day_break","dayId":"day_1"},
                {"kind":"scene","sceneId":"s3"},{"kind":"day_break","dayId":"day_2"},{"kind":"scene","sceneId":"s4"}]}]
    })"));

    // Drafts a sheet for the day and stores it in a copy, leaving the fixture's record as it was.
    // The draft is dereferenced unchecked, so the day must exist in the schedule; "day_9" would
    // give an empty optional here.
    OrderedJson with_sheet(std::string_view day, std::string_view general_call = default_general_call)
    {
        OrderedJson out = store_call_sheet(production, *draft_call_sheet(production, scenes, day, general_call));
        order_members(out);
        return out;
    }

    // Takes the record by value, so the caller's stays unchanged and can be dated again. It is the
    // first day, day_1, that gets the new date. A sheet drafted earlier still belongs to it,
    // because sheets refer to days by id.
    OrderedJson with_date(OrderedJson record, std::string date)
    {
        record["schedules"][0]["days"][0]["date"] = date;
        return record;
    }
};

TEST_F(CallSheetTest, draft_calls_the_speaking_cast_an_hour_after_the_general_call)
{
    auto sheet = draft_call_sheet(production, scenes, "day_1");
    ASSERT_TRUE(sheet);
    // MAYA speaks in both s1 and s2 but is called once, and EXTRA is not called at all. The place
    // "diner" is found for the heading's DINER, so letter case does not matter, and its hospital
    // is copied onto the sheet.
    EXPECT_EQ(sheet->dump(), R"({"id":"cs_day_1","dayId":"day_1","generalCall":"7:00 AM","locationIds":["l_diner"],)"
                             R"("sceneIds":["s1","s2"],"people":[)"
                             R"({"contactId":"c_maya","callTime":"8:00 AM","status":"pending"},)"
                             R"({"contactId":"c_jo","callTime":"8:00 AM","status":"pending"}],)"
                             R"("nearestHospital":"St. Luke's, 2 mi"})");
    EXPECT_EQ(read_production(with_sheet("day_1"))["callSheets"][0], *sheet);

    // A general call that is not a clock time has no hour to add to, so the cast gets the same
    // words.
    auto after_lunch = draft_call_sheet(production, scenes, "day_1", "After lunch");
    EXPECT_EQ((*after_lunch)["people"][0]["callTime"], "After lunch");
    // A day without a known place still gets a sheet, with an empty list of places; a day the
    // schedule does not have gets none.
    EXPECT_EQ((*draft_call_sheet(production, scenes, "day_2"))["locationIds"].dump(), "[]");
    EXPECT_FALSE(draft_call_sheet(production, scenes, "day_9"));
}

TEST_F(CallSheetTest, display_names)
{
    // A person's name falls back step by step: the trimmed name, then the character with "(cast)",
    // then the role, then "Unnamed". JO has both a character and a role, which shows that the
    // character comes first.
    EXPECT_EQ(person_name(production["contacts"][1]), "Ana Ruiz");
    EXPECT_EQ(person_name(production["contacts"][2]), "JO (cast)");
    EXPECT_EQ(person_name(OrderedJson { { "name", " " }, { "role", "Gaffer" } }), "Gaffer");
    EXPECT_EQ(person_name(OrderedJson { { "name", "" }, { "role", "" } }), "Unnamed");
    EXPECT_EQ(person_role(production["contacts"][1]), "Cast (MAYA)");
    EXPECT_EQ(person_role(production["contacts"][3]), "Key grip");
    EXPECT_EQ(place_name(OrderedJson { { "name", "" }, { "scriptNames", { "ROOF", "STAIRS" } } }), "ROOF, STAIRS");
    EXPECT_EQ(place_name(OrderedJson { { "name", "" }, { "scriptNames", OrderedJson::array() } }), "Unnamed place");
}

TEST_F(CallSheetTest, sun_and_weather_needs_a_sheet_a_date_and_a_placed_location)
{
    EXPECT_EQ(plan_sun_and_weather(production, scenes, "day_1", environment).blocked, "Draft the call sheet for this day first.");
    // day_2 lacks both a date and a place, and the answer is about the date, so the date is
    // checked before the place.
    EXPECT_EQ(plan_sun_and_weather(with_sheet("day_2"), scenes, "day_2", environment).blocked,
        "Give the day a date on the stripboard first");
    OrderedJson unplaced = with_sheet("day_1");
    unplaced["locations"][1].erase("lat");
    unplaced["locations"][1].erase("lon");
    EXPECT_EQ(plan_sun_and_weather(unplaced, scenes, "day_1", environment).blocked,
        "Put a location for this day on the map (Plan \xE2\x80\xBA Locations) first");
    auto plan = plan_sun_and_weather(with_sheet("day_1"), scenes, "day_1", environment);
    EXPECT_FALSE(plan.blocked);
    EXPECT_EQ(plan.title, "Sunrise and sunset, and the forecast when the day is near. Only the place's coordinates and the date are sent.");
    EXPECT_EQ(plan.place, "Rosie's");
}

TEST_F(CallSheetTest, how_far_ahead_decides_whether_to_ask_for_the_forecast)
{
    struct Case {
        char const* date;
        bool ask;
        bool beyond;
    };
    // Now is 2026-01-01T00:00Z on a computer at UTC.
    Case const cases[] { { "2026-01-01", true, false }, { "2025-12-31", true, false }, { "2026-01-16", true, false },
        { "2026-01-21", false, true }, { "2025-12-18", false, false } };
    for (auto const& row : cases) {
        SCOPED_TRACE(row.date);
        auto plan = plan_sun_and_weather(with_date(with_sheet("day_1"), row.date), scenes, "day_1", environment);
        EXPECT_EQ(plan.ask_forecast, row.ask);
        EXPECT_EQ(plan.beyond_horizon, row.beyond);
    }
}

TEST_F(CallSheetTest, filling_in_stores_what_was_found_and_says_so)
{
    OrderedJson record = with_sheet("day_1");
    // Weather code 61 reads as rain, 60.2 is rounded to 60, and the local times turn into
    // twelve-hour ones, 17:41 becoming 5:41 PM.
    std::string forecast = R"({"daily":{"time":["2026-01-10"],"weather_code":[61],"temperature_2m_max":[60.2],)"
                           R"("temperature_2m_min":[45],"sunrise":["2026-01-10T07:15"],"sunset":["2026-01-10T17:41"]}})";
    auto found = fill_sun_and_weather(record, scenes, "day_1", ForecastAnswer { 200, forecast }, weather::Units::Us, environment);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->notice, "Filled in from Rosie's.");
    auto const& sheet = found->production["callSheets"][0];
    // The literal is split before F because F is a hexadecimal digit: written together, the
    // compiler would read it as part of the \xB0 escape.
    EXPECT_EQ(sheet["weather"], "Rain, 60\xC2\xB0" "F / 45\xC2\xB0" "F");
    EXPECT_EQ(sheet["sunrise"], "7:15 AM");
    EXPECT_EQ(sheet["sunset"], "5:41 PM");
    // Reading the filled-in record again must change nothing, or the stored weather and sun times
    // would differ after the next load.
    EXPECT_EQ(read_production(found->production), found->production);

    // No answer at all still leaves sunrise and sunset, which are worked out without the forecast;
    // the weather member stays absent instead of empty.
    auto failed = fill_sun_and_weather(record, scenes, "day_1", std::nullopt, weather::Units::Us, environment);
    EXPECT_EQ(failed->notice, "Filled in from Rosie's. The forecast couldn't be reached; sunrise and sunset are filled in.");
    EXPECT_FALSE(failed->production["callSheets"][0].contains("weather"));
    EXPECT_TRUE(failed->production["callSheets"][0].contains("sunrise"));

    // The body is the good forecast from above, so this shows that the status decides: a 500 is
    // treated like no answer.
    auto error = fill_sun_and_weather(record, scenes, "day_1", ForecastAnswer { 500, forecast }, weather::Units::Us, environment);
    EXPECT_EQ(error->notice, failed->notice);

    // A 200 whose body does not parse gets a notice of its own, since the service was reached.
    auto empty = fill_sun_and_weather(record, scenes, "day_1", ForecastAnswer { 200, "{" }, weather::Units::Us, environment);
    EXPECT_EQ(empty->notice, "Filled in from Rosie's. The forecast didn't come through; try again closer to the day.");

    // Outside the window a missing answer is not a failure: a far date explains the 16 days, and a
    // past one adds nothing to the notice.
    auto far = fill_sun_and_weather(with_date(record, "2026-01-21"), scenes, "day_1", std::nullopt, weather::Units::Us, environment);
    EXPECT_EQ(far->notice,
        "Filled in from Rosie's. The forecast reaches 16 days ahead, so the weather can be filled in nearer the day.");
    auto past = fill_sun_and_weather(with_date(record, "2025-12-01"), scenes, "day_1", std::nullopt, weather::Units::Us, environment);
    EXPECT_EQ(past->notice, "Filled in from Rosie's.");
}

TEST_F(CallSheetTest, polar_night_without_a_forecast_does_not_claim_sun_times)
{
    OrderedJson record = with_sheet("day_1");
    record["locations"][1]["name"] = "";
    record["locations"][1]["lat"] = 78.2232;
    record["locations"][1]["lon"] = 15.6267;
    // An older sunrise is planted so that the test shows it being removed. At 78 degrees north the
    // sun stays below the horizon in late January, and a time left over from before would be
    // false.
    record["callSheets"][0]["sunrise"] = "6:00 AM";
    auto filled = fill_sun_and_weather(with_date(record, "2026-01-21"), scenes, "day_1", std::nullopt, weather::Units::Metric,
        environment);
    ASSERT_TRUE(filled);
    EXPECT_EQ(filled->notice,
        "No sunrise or sunset at the location that day. The forecast reaches 16 days ahead, so the weather can be filled in nearer the day.");
    EXPECT_FALSE(filled->production["callSheets"][0].contains("sunrise"));
}

// The status is what pclose returns, or -1 when the pipe could not be opened; 0 means the command
// ran and succeeded.
struct Command {
    int status;
    std::string output;
};

Command run(std::string const& command)
{
    Command result { -1, {} };
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return result;
    char buffer[4096];
    // fread gives 0 at the end of the output, which ends the loop. Appending by the count read
    // keeps a short last block correct and needs no terminating zero.
    while (std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe))
        result.output.append(buffer, read);
    result.status = pclose(pipe);
    return result;
}

// The text poppler finds in the PDF, after qpdf has checked its structure.
std::string checked_text(Bytes const& bytes, std::string const& name)
{
    // The process id keeps test processes running side by side from writing the same file, and the
    // name separates the PDFs within one process.
    auto const path = std::filesystem::temp_directory_path() / ("quillane-" + name + "-" + std::to_string(::getpid()) + ".pdf");
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before qpdf opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<char const*>(bytes.data()), std::streamsize(bytes.size()));
    auto check = run("qpdf --check '" + path.string() + "'");
    // EXPECT, not ASSERT: a fatal assertion cannot be used in a function that returns a value, and
    // going on lets the file be removed below.
    EXPECT_EQ(check.status, 0) << check.output;
    auto text = run("pdftotext -layout '" + path.string() + "' -");
    std::filesystem::remove(path);
    return text.output;
}

TEST_F(CallSheetTest, pdf_reads_back_with_the_call_scenes_and_people)
{
    if (run("command -v qpdf && command -v pdftotext").status != 0)
        GTEST_SKIP() << "qpdf or poppler-utils is not installed";
    OrderedJson record = with_sheet("day_1");
    record["callSheets"][0]["notes"] = "Catering at noon.";
    record["callSheets"][0]["weather"] = "Clear, 68\xC2\xB0" "F";
    auto shoot = shoot_days(record, scenes);
    std::string text = checked_text(call_sheet_pdf(record["callSheets"][0], shoot.scheduled.days[0], 2, scenes, record,
                                        "Night Diner", environment),
        "call-sheet");
    // The page total is traced from the fixture: s1 has 10 eighths and s2 has 3, and 13 eighths
    // are 1 5/8 pages.
    for (char const* expected : { "GENERAL CALL", "Night Diner", "Call sheet \xC2\xB7 Day 1 of 2 \xC2\xB7 2026-01-10", "7:00 AM",
             "Weather: Clear, 68\xC2\xB0" "F", "Rosie's", "Parking: Lot behind", "Nearest hospital: St. Luke's, 2 mi", "DINER",
             "Total 1 5/8 pages", "Ana Ruiz", "JO (cast)", "Cast (MAYA)", "8:00 AM", "Catering at noon." }) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }

    // The day list from the first record serves here too, as both records hold the same schedule.
    // The empty title shows up as "Untitled".
    OrderedJson roof = with_sheet("day_2");
    std::string second = checked_text(call_sheet_pdf(roof["callSheets"][0], shoot.scheduled.days[1], 2, scenes, roof, "",
                                          environment),
        "call-sheet-roof");
    EXPECT_NE(second.find("No location set yet."), std::string::npos) << second;
    EXPECT_NE(second.find("Untitled"), std::string::npos);
    // The colon and the slash next to each other become one space, not two.
    EXPECT_EQ(call_sheet_file_name("Night:/Diner", "Day 1"), "Night Diner - Day 1.pdf");
}

TEST_F(CallSheetTest, a_removed_contact_is_left_out_of_the_pdf)
{
    if (run("command -v qpdf && command -v pdftotext").status != 0)
        GTEST_SKIP() << "qpdf or poppler-utils is not installed";
    OrderedJson record = with_sheet("day_1");
    // Index 1 is c_maya. The stored sheet still names that id, so the PDF has to pass over a
    // person it cannot find and keep the rest.
    record["contacts"].erase(1);
    auto shoot = shoot_days(record, scenes);
    std::string text = checked_text(
        call_sheet_pdf(record["callSheets"][0], shoot.scheduled.days[0], 2, scenes, record, "T", environment), "removed");
    EXPECT_EQ(text.find("Ana Ruiz"), std::string::npos);
    EXPECT_NE(text.find("JO (cast)"), std::string::npos);
}

}
}
