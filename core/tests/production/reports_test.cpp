/*
 * Checks the reports made from a production record and its scene list: CSV tables, gear and
 * paperwork suggestions, and PDF sheets. The tests share one small fixture whose numbers are
 * chosen so that merging, totals and guards against spreadsheet formulas show in the output. CSV
 * reports are compared as text, mostly in full. PDFs are turned back into text by external tools
 * and searched for phrases, and those tests are skipped where the tools aren't installed.
 */
#include "support/fixed_environment.h"
#include "support/pdf_check.h"
#include "support/png_maker.h"

#include <quillane/production/production.h>
#include <quillane/production/reports.h>

#include <gtest/gtest.h>

namespace quillane::production {
namespace {

// Builds a scene entry with a heading put together from its parts, such as "EXT. ROOF - NIGHT".
// Length is given in eighths of a page, so 10 prints as "1 2/8".
SceneEntry scene(std::string id, std::string number, std::string setting, std::string location, std::string time, int eighths,
    std::vector<std::string> speaking = {})
{
    SceneEntry entry;
    entry.id = std::move(id);
    entry.number = std::move(number);
    entry.setting = setting;
    entry.location = location;
    entry.heading = setting + ". " + location + " - " + time;
    entry.time = time;
    entry.eighths = eighths;
    entry.speaking = std::move(speaking);
    return entry;
}

// Counts matches that don't overlap, since the search resumes after the whole match. The part must
// not be empty, or the search would never move on.
std::size_t count(std::string const& text, std::string const& part)
{
    std::size_t found = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++found;
    return found;
}

// Scene 1 at the diner with Maya (cast 1), a revolver and a stunt; scene 2 on the roof at night; scene
// 3 unscheduled. Day 1 shoots 2 then 1; 3 is left after the last break.
struct ReportsTest : ::testing::Test {
    testing::FixedEnvironment environment;
    SceneList scenes { scene("s1", "1", "INT", "DINER", "DAY", 10, { "MAYA", "JO" }), scene("s2", "2", "EXT", "ROOF", "NIGHT", 3),
        scene("s3", "3", "UNKNOWN", "FIELD", "DAWN", 8, { "JO" }) };
    // The raw string needs its own delimiter because the HYPERLINK name contains a bracket
    // followed by a quote, which would end a plain one. The prop is spelled in two ways, and so is
    // the lens, so that the reports have to merge names regardless of case and outer spaces.
    OrderedJson production = read_production(OrderedJson::parse(R"json({
        "tags": [
            {"id":"t1","sceneId":"s1","category":"cast","name":"Maya"},
            {"id":"t2","sceneId":"s1","category":"props","name":"Smith, John","quantity":3,"note":"-3 spare"},
            {"id":"t3","sceneId":"s1","category":"weapons","name":"Revolver"},
            {"id":"t4","sceneId":"s2","category":"props","name":"smith, john","quantity":5},
            {"id":"t5","sceneId":"s2","category":"camera","name":"Steadicam"},
            {"id":"t6","sceneId":"s3","category":"wardrobe","name":"=HYPERLINK(\"x\")"}],
        "elements": [{"id":"e1","category":"props","name":"Smith, John","status":"needed","cost":1250.5,"vendor":"Props R Us",
            "description":"-3"}],
        "sceneBreakdowns": [{"sceneId":"s1","synopsis":"Maya waits.","scriptDay":"D1","flags":["stunts"],"notes":"Pad the floor."}],
        "shots": [
            {"id":"sh1","sceneId":"s1","number":"4A","size":"WS","description":"","lens":"35mm","movement":"steadicam"},
            {"id":"sh2","sceneId":"s2","number":"9","size":"CU","description":"","lens":" 35MM "}],
        "schedules": [{"id":"sched","name":"Main","days":[{"id":"d1","label":"Day 1","date":"2026-02-01"}],
            "strips":[{"kind":"banner","text":"Week one"},{"kind":"scene","sceneId":"s2"},{"kind":"scene","sceneId":"s1"},
                {"kind":"day_break","dayId":"d1"},{"kind":"scene","sceneId":"s3"}]}]
    })json"));
};

TEST_F(ReportsTest, breakdown_cells_guard_formulas_inside_the_quotes)
{
    // Both spellings of the prop become one row under the element's name. Scenes 1 and 2 add up to
    // 10 + 3 = 13 eighths, or 1 5/8 pages, and the quantity is the larger of 3 and 5, not their
    // sum. The description "-3" could be taken for a formula, so it gets an apostrophe.
    std::string const elements = element_report_csv(production, scenes, "props");
    EXPECT_EQ(elements,
        "Category,ID,Element,Scenes,Scene count,Pages,Max quantity,Status,Cost,Vendor,Aliases,Description,Notes\r\n"
        "Props,,\"Smith, John\",1 2,2,1 5/8,5,needed,1250.5,Props R Us,,\"'-3\",\r\n");
    std::string const summary = breakdown_summary_csv(production, scenes, std::nullopt);
    // The apostrophe goes inside the cell's quotes, and the quotes in the name itself are doubled.
    EXPECT_NE(summary.find("\"'=HYPERLINK(\"\"x\"\")\""), std::string::npos) << summary;
    // Scene 3's setting is unknown: an empty cell.
    EXPECT_NE(summary.find("3,3,,FIELD,DAWN,1,"), std::string::npos) << summary;
}

TEST_F(ReportsTest, the_filtered_summary_leaves_out_scenes_without_the_category)
{
    std::string const filtered = breakdown_summary_csv(production, scenes, "props");
    // One line for the header and one each for scenes 1 and 2; scene 3 has only a wardrobe tag.
    EXPECT_EQ(count(filtered, "\r\n"), 3u) << filtered;
    EXPECT_NE(filtered.find(",Flags,Props\r\n"), std::string::npos);
    // Stunts comes from the scene's breakdown and Weapons from its tagged revolver. A tag's
    // quantity follows its name in brackets.
    EXPECT_NE(filtered.find("Stunts; Weapons,\"Smith, John (3)\"\r\n"), std::string::npos) << filtered;
    EXPECT_EQ(count(breakdown_summary_csv(production, scenes, std::nullopt), "\r\n"), 4u);
}

TEST_F(ReportsTest, safety_one_liner_and_daily_totals)
{
    // Scene 2 plays outdoors at night on a roof but has neither a stored flag nor a weapon, so its
    // heading alone earns it no row.
    EXPECT_EQ(safety_report_csv(production, scenes),
        "Scene,INT/EXT,Set,Day/Night,Flags,Elements behind them,Notes\r\n"
        "1,INT,DINER,DAY,Stunts; Weapons,Revolver,Pad the floor.\r\n");
    // Shooting order, the banner and day break as rows of the header's width, the unscheduled tail last.
    EXPECT_EQ(one_liner_csv(production, scenes, &production["schedules"][0]),
        "Shoot day,Scene,INT/EXT,Set,Day/Night,Pages,Cast,Synopsis,Script day\r\n"
        "\xE2\x80\x94 Week one \xE2\x80\x94,,,,,,,,\r\n"
        "Day 1,2,EXT,ROOF,NIGHT,3/8,,,\r\n"
        "Day 1,1,INT,DINER,DAY,1 2/8,\"1, JO\",Maya waits.,D1\r\n"
        "End of Day 1 (2026-02-01),,,,,1 5/8,,,\r\n"
        "Not scheduled,3,,FIELD,DAWN,1,JO,,\r\n");
    // Without a schedule the scenes come in script order and the shoot day cell is empty.
    EXPECT_NE(one_liner_csv(production, scenes, nullptr).find("\r\n,1,INT,DINER"), std::string::npos);
    // The same prop in two scenes of the day counts its largest quantity once.
    EXPECT_EQ(daily_totals_csv(production, scenes, production["schedules"][0]),
        "Shoot day,Date,Cast,Props,Wardrobe,Camera,Weapons\r\n"
        "Day 1,2026-02-01,1,5,,1,1\r\n"
        "Total,,1,5,,1,1\r\n");
}

TEST_F(ReportsTest, gear_suggestions_merge_by_department_and_name)
{
    OrderedJson const suggested = suggest_gear(production, scenes, environment);
    // Each suggestion is flattened to department, name, quantity, source and days, so one
    // comparison covers order and content.
    std::vector<std::string> shown;
    for (auto const& item : suggested)
        shown.push_back(item["department"].get<std::string>() + "|" + item["name"].get<std::string>() + "|"
            + std::to_string(item["qty"].get<int>()) + "|" + item["source"].get<std::string>() + "|"
            + std::to_string(item.value("days", 0)));
    // The two spellings of the lens give one entry that names both shots. The two Steadicam
    // entries stay apart because their names differ: one comes from a shot's movement, the other
    // from a tag. The lav kits number 2 for the two speaking parts of scene 1.
    EXPECT_EQ(shown, (std::vector<std::string> { "camera|Camera body and media|1|Every shoot|1",
                         "sound|Mixer/recorder, boom and pole|1|Every shoot|1", "lenses|35mm|1|Shot 4A, Shot 9|1",
                         "camera|Steadicam rig (with operator)|1|Shot 4A|1", "electric|Night exterior lighting package|1|Sc. 2|1",
                         "sound|Wireless lav kits|2|The scene with the most speaking parts|1",
                         "camera|Steadicam|1|Sc. 2 (breakdown)|1" }));
    // Once added, a suggestion is not made again.
    OrderedJson record = production;
    // Takes the lens suggestion as gear already listed, with its name in capitals. It must still
    // be recognised, which leaves 6 of the 7.
    record["gear"] = OrderedJson::array({ suggested[2] });
    record["gear"][0]["name"] = "35MM";
    EXPECT_EQ(suggest_gear(read_production(record), scenes, environment).size(), 6u);
}

TEST_F(ReportsTest, gear_cost_is_exact_past_sixty_four_bits)
{
    // 999 x 9,999 is 9,989,001, and times 999,999,999,999 that gives 9,989,000,999,990,010,999.
    // This is above the signed 64-bit maximum of about 9.22 x 10^18, and a double couldn't hold
    // all its digits.
    OrderedJson const item { { "dayRate", 999'999'999'999 }, { "days", 999 }, { "qty", 9'999 } };
    EXPECT_EQ(budget::cents_text(gear_cost(item)), "9989000999990010999");
    // Without "days" the item counts for one day: 1250 x 2 = 2500.
    EXPECT_EQ(budget::cents_text(gear_cost({ { "dayRate", 1250 }, { "qty", 2 } })), "2500");
    // Rates are in cents, so 1250 prints as 12.50 and two of them as 25.00. The leading minus gets
    // its apostrophe even in a cell that needs no quotes, and the source appears under "Why".
    OrderedJson const gear = OrderedJson::array({ { { "id", "g" }, { "department", "lenses" }, { "name", "-3 stop ND" },
        { "qty", 2 }, { "status", "booked" }, { "dayRate", 1250 }, { "source", "Shot 1, Shot 2" } } });
    EXPECT_EQ(gear_csv(gear), "Department,Item,Qty,Vendor,Day rate,Days,Total,Status,Why,Notes\r\n"
                              "Lenses,'-3 stop ND,2,,12.50,,25.00,Booked,\"Shot 1, Shot 2\",\r\n");
    // The colon becomes a space, and with the space already there the name has two.
    EXPECT_EQ(gear_file_name("Night: Diner"), "Night  Diner - Gear.csv");
}

TEST_F(ReportsTest, paperwork_proposals_and_due_list)
{
    OrderedJson record = read_production(OrderedJson::parse(R"({
        "contacts": [{"id":"c1","name":"Ana","role":"Cast","character":"MAYA","minor":true},{"id":"c2","name":"Lee","role":"Grip"}],
        "locations": [{"id":"l1","name":"Rosie's","status":"locked"},{"id":"l2","name":"Old Mill","status":"passed"}]
    })"));
    // The locked location already has a permit. That is another kind of paper, so its release is
    // still proposed.
    OrderedJson const have = OrderedJson::parse(R"([{"id":"p0","kind":"permit","title":"x","status":"sent","locationId":"l1"}])");
    std::vector<std::string> titles;
    // A cast member gets a talent release, and a minor also one for the parent or guardian. The
    // grip and the location marked as passed give nothing.
    for (auto const& item : propose_paperwork(record, have, environment)) {
        titles.push_back(item["kind"].get<std::string>() + ": " + item["title"].get<std::string>());
        EXPECT_EQ(item["status"], "needed");
    }
    EXPECT_EQ(titles, (std::vector<std::string> { "talent_release: Ana (MAYA)", "minor_release: Ana: parent or guardian",
                          "location_release: Rosie's" }));

    // These items sit on both sides of each boundary. Due today is listed but due tomorrow isn't;
    // a policy that ends the day before the last shoot day is listed, but one that ends on that
    // day isn't. An empty title is replaced by the name of the kind.
    OrderedJson const items = OrderedJson::parse(R"([
        {"id":"a","kind":"talent_release","title":"","status":"needed","due":"2026-03-01"},
        {"id":"b","kind":"permit","title":"City","status":"sent","due":"2026-02-20"},
        {"id":"c","kind":"insurance","title":"Policy","status":"approved","expires":"2026-03-09"},
        {"id":"d","kind":"insurance","title":"Last day","status":"signed","expires":"2026-03-10"},
        {"id":"e","kind":"other","title":"Old","status":"expired"},
        {"id":"f","kind":"other","title":"Later","status":"needed","due":"2026-03-02"}])");
    std::vector<std::string> due;
    // The first date is today and the second is the last shoot day.
    for (auto const& one : paperwork_due(items, "2026-03-01", "2026-03-10"))
        due.push_back(one.title + " " + one.reason);
    EXPECT_EQ(due, (std::vector<std::string> { "Talent release due today", "City was due 2026-02-20",
                       "Policy expires 2026-03-09, before the last shoot day", "Old expired" }));
}

TEST_F(ReportsTest, sheet_seventeen_of_forty_printed_alone)
{
    if (!testing::have_pdf_tools())
        GTEST_SKIP() << "qpdf or poppler-utils is not installed";
    SceneList forty;
    for (int i = 1; i <= 40; ++i)
        forty.push_back(scene("s" + std::to_string(i), std::to_string(i), "INT", "ROOM", "DAY", 8));
    // Only one scene is asked for, yet the full list is passed, because the sheet's number and
    // total come from its place among all 40.
    std::string const text = testing::checked_pdf_text(
        breakdown_sheets_pdf(forty, read_production({}), "Night Diner", std::vector<std::string> { "s17" }, environment), "sheet-17");
    EXPECT_NE(text.find("Sheet 17 of 40"), std::string::npos) << text;
    EXPECT_EQ(count(text, "BREAKDOWN SHEET"), 1u);
    EXPECT_NE(text.find("Nothing tagged in this scene yet."), std::string::npos);
    EXPECT_EQ(breakdown_sheets_file_name("Night Diner", "17"), "Night Diner breakdown sc 17.pdf");
}

// 300 props in one scene: the box continues in the right column and on new pages, every tag printed.
TEST_F(ReportsTest, a_box_taller_than_the_page_continues_with_its_header_band)
{
    if (!testing::have_pdf_tools())
        GTEST_SKIP() << "qpdf or poppler-utils is not installed";
    OrderedJson record = production;
    // Numbers start at 1000 so that they all have four digits. Otherwise "Prop number 1" would
    // also be found inside "Prop number 10", and a missing tag could go unnoticed.
    for (int i = 0; i < 300; ++i)
        record["tags"].push_back({ { "id", "p" + std::to_string(i) }, { "sceneId", "s1" }, { "category", "props" },
            { "name", "Prop number " + std::to_string(1000 + i) } });
    std::string const text
        = testing::checked_pdf_text(breakdown_sheets_pdf(scenes, read_production(record), "T", std::nullopt, environment), "continued");
    EXPECT_GE(count(text, "T \xC2\xB7 Scene 1 continued"), 1u) << text;
    for (int i = 0; i < 300; ++i)
        EXPECT_NE(text.find("Prop number " + std::to_string(1000 + i)), std::string::npos) << i;
    // One band for the box in scene 1, at least one where it continues, and one for the props of
    // scene 2.
    EXPECT_GE(count(text, "PROPS"), 3u);
    // Scene 1 runs over several pages but has the full title only once, so the count matches the
    // three scenes.
    EXPECT_EQ(count(text, "BREAKDOWN SHEET"), 3u);
    EXPECT_NE(text.find("Sheet 1 of 3"), std::string::npos);
    EXPECT_NE(text.find("1. Maya"), std::string::npos);
    EXPECT_NE(text.find("Pad the floor."), std::string::npos) << text;
}

TEST_F(ReportsTest, element_detail_places_good_pictures_and_leaves_out_broken_ones)
{
    if (!testing::have_pdf_tools())
        GTEST_SKIP() << "qpdf or poppler-utils is not installed";
    // Colour type 6 is RGB with alpha. The data is one row: a filter byte of 0, a half-transparent
    // red pixel and an opaque blue one.
    Bytes const png = testing::make_png({ .width = 2, .height = 1, .colour_type = 6 }, { 0, 255, 0, 0, 128, 0, 0, 255, 255 });
    static constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string encoded;
    // Base64 by hand: three bytes form 24 bits, which are cut into four digits of 6 bits. With one
    // byte left at the end, k of 0 and 1 give digits and the other two places become "="; with two
    // left, only the last does.
    for (std::size_t i = 0; i < png.size(); i += 3) {
        std::uint32_t chunk = std::uint32_t(png[i]) << 16 | (i + 1 < png.size() ? png[i + 1] << 8 : 0) | (i + 2 < png.size() ? png[i + 2] : 0);
        for (std::size_t k = 0; k < 4; ++k)
            encoded += k <= (png.size() - i) ? digits[(chunk >> (18 - 6 * k)) & 63] : '=';
    }
    OrderedJson record = production;
    record["elements"].push_back({ { "id", "e2" }, { "category", "props" }, { "name", "Lamp" },
        { "images", { { { "id", "i1" }, { "src", "data:image/png;base64," + encoded } } } } });
    // 40 characters are whole base64 groups and decode to 30 bytes. That covers the PNG signature
    // and the declared size but no pixels, so the picture fails only once it is decoded.
    record["elements"].push_back({ { "id", "e3" }, { "category", "props" }, { "name", "Broken" },
        { "images", { { { "id", "i2" }, { "src", "data:image/png;base64," + encoded.substr(0, 40) } } } } });
    record = read_production(record);
    // The element with the cut picture is still kept by the reader, so the PDF has to cope with
    // it.
    ASSERT_EQ(record["elements"].size(), 3u);
    Bytes const pdf = element_detail_pdf(scenes, record, "Night Diner", "props", environment);
    std::string const text = testing::checked_pdf_text(pdf, "element-detail");
    for (char const* expected : { "ELEMENT DETAIL", "PROPS", "Smith, John", "Status: needed", "Cost: 1,250.5", "Vendor: Props R Us",
             "2 scenes, 1 5/8 pages", "Up to 5 in a scene", "Scenes: 1 (x3, -3 spare), 2 (x5)", "Lamp", "Broken" })
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    // Transparency is stored in a PDF as a soft mask. Exactly one means that the good picture was
    // placed with its alpha and the broken one added nothing.
    EXPECT_EQ(count(std::string(pdf.begin(), pdf.end()), "/SMask"), 1u);
    EXPECT_EQ(element_detail_file_name(record, "Night Diner", "props"), "Night Diner props element detail.pdf");
}

}
}
