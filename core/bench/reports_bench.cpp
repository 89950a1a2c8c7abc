/*
 * Times the production reports: breakdown sheets and element detail as PDF, then the take log,
 * one-liner and progress of a day. Each benchmark makes 300 scenes and a JSON record whose tags,
 * strips and takes point at those scenes by id, so the id patterns here must stay in step. The
 * record goes through read_production before the loop, which leaves the reader's cost out of the
 * timing and gives the reports what the reader returns.
 */
#include "support/fixed_environment.h"
#include "support/png_maker.h"

#include <quillane/production/on_set.h>
#include <quillane/production/production.h>
#include <quillane/production/reports.h>

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace quillane;
using production::OrderedJson;

// Ids count from 0 and scene numbers from 1, so "s7" is scene 8. Setting, time and location repeat
// every 2, 3 and 25 scenes, which mixes their combinations. The heading is built last because it
// reads the other three back: scene index 4 becomes "EXT. LOCATION 4 - DAY".
production::SceneList many_scenes(int count)
{
    production::SceneList scenes;
    for (int i = 0; i < count; ++i) {
        production::SceneEntry scene;
        scene.id = "s" + std::to_string(i);
        scene.number = std::to_string(i + 1);
        scene.setting = i % 2 ? "INT" : "EXT";
        scene.location = "LOCATION " + std::to_string(i % 25);
        scene.time = i % 3 ? "DAY" : "NIGHT";
        scene.heading = scene.setting + ". " + *scene.location + " - " + *scene.time;
        scene.eighths = 3 + i % 9;
        scene.speaking = { "MAYA", "JO", "CHARACTER " + std::to_string(i % 40) };
        scenes.push_back(std::move(scene));
    }
    return scenes;
}

std::string base64(Bytes const& bytes)
{
    static constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Takes three bytes at a time into 24 bits, with zeros standing in for bytes past the end.
    // Empty input gives an empty string.
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t chunk = std::uint32_t(bytes[i]) << 16 | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0)
            | (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        // With r bytes left, the first r + 1 places are digits and the rest are padding: the
        // single byte 0x4D gives the six-bit values 19 and 16, so "TQ==".
        for (std::size_t k = 0; k < 4; ++k)
            out += k <= bytes.size() - i ? digits[(chunk >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

// 300 scenes, 5,000 tags over eight categories with quantities and notes, a cast of 40 and flags: the
// breakdown sheets of a feature whose breakdown is finished.
void breakdown_sheets_of_a_feature(benchmark::State& state)
{
    testing::FixedEnvironment environment;
    auto const scenes = many_scenes(300);
    OrderedJson record = production::empty_production();
    char const* categories[] = { "cast", "props", "wardrobe", "set_dressing", "vehicles", "makeup_hair", "background", "sound" };
    // Tags go round the scenes, so each scene gets 16 or 17. Category repeats every 8 and element
    // number every 700, which together make 1,400 different elements, each tagged three or four
    // times across scenes.
    for (int i = 0; i < 5'000; ++i) {
        OrderedJson tag { { "id", "t" + std::to_string(i) }, { "sceneId", "s" + std::to_string(i % 300) },
            { "category", categories[i % 8] }, { "name", std::string(categories[i % 8]) + " element " + std::to_string(i % 700) } };
        // Only multiples of 3 get here, so the quantities are 1, 4, 7 and 10.
        if (i % 3 == 0)
            tag["quantity"] = 1 + i % 12;
        if (i % 5 == 0)
            tag["note"] = "Check with the department head before the day; a spare in the truck.";
        record["tags"].push_back(std::move(tag));
    }
    // Every fourth scene gets a breakdown of its own, 75 in all; the others have tags only.
    for (int i = 0; i < 300; i += 4)
        record["sceneBreakdowns"].push_back({ { "sceneId", "s" + std::to_string(i) }, { "synopsis", "Maya finds the letter and hides it." },
            { "flags", { "stunts", "night_exterior" } }, { "notes", "Company move after this scene." } });
    record = production::read_production(std::move(record));
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto pdf = production::breakdown_sheets_pdf(scenes, record, "Benchmark", std::nullopt, environment);
        bytes = pdf.size();
        benchmark::DoNotOptimize(pdf.data());
    }
    state.counters["pdf_bytes"] = double(bytes);
}
BENCHMARK(breakdown_sheets_of_a_feature)->Unit(benchmark::kMillisecond);

// 2,000 elements, 100 of them with a picture of their own (half PNG with transparency, half JPEG),
// each in a few scenes: the element detail of every department.
void element_detail_with_pictures(benchmark::State& state)
{
    testing::FixedEnvironment environment;
    auto const scenes = many_scenes(300);
    // Every picture differs, so none is shared: 50 PNGs whose pixels barely compress, 50 JPEGs.
    auto png_of = [](int seed) {
        // Each row is one filter byte and then 300 pixels of four bytes, the layout make_png is
        // given the size and colour type for. The seed multiplies the row number, so the first row
        // is alike in every picture and the later ones differ.
        Bytes filtered;
        for (int y = 0; y < 200; ++y) {
            filtered.push_back(1);
            for (int x = 0; x < 300 * 4; ++x)
                filtered.push_back(std::uint8_t(x * 3 + y * seed));
        }
        return "data:image/png;base64," + base64(testing::make_png({ .width = 300, .height = 200, .colour_type = 6 }, filtered));
    };
    auto jpeg_of = [](int seed) {
        // The seed is stored as two bytes, low byte first. One byte would not do: seeds 20 and
        // 1300 have the same low byte and would make the same picture.
        Bytes jpeg { 0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x11, 8, 0x00, 0xC8, 0x01, 0x2C, 3, 1, 0x11, 0, 2, 0x11, 0, 3, 0x11, 0, 0xFF,
            0xFE, 0x00, 0x04, std::uint8_t(seed), std::uint8_t(seed >> 8), 0xFF, 0xD9 };
        return "data:image/jpeg;base64," + base64(jpeg);
    };
    OrderedJson record = production::empty_production();
    char const* categories[] = { "props", "wardrobe", "set_dressing", "vehicles" };
    for (int i = 0; i < 2'000; ++i) {
        std::string const category = categories[i % 4];
        std::string const name = category + " element " + std::to_string(i);
        OrderedJson element { { "id", "e" + std::to_string(i) }, { "category", category }, { "name", name }, { "status", "needed" },
            { "cost", 125.5 }, { "vendor", "Props R Us" }, { "description", "Period correct, to match the photos from the scout." } };
        // Multiples of 20 are also multiples of 4, so every picture belongs to a "props" element.
        // Multiples of 40 get a PNG and the rest a JPEG, 50 of each.
        if (i % 20 == 0)
            element["images"] = { { { "id", "i" + std::to_string(i) }, { "src", i % 40 == 0 ? png_of(i / 20 + 1) : jpeg_of(i) } } };
        record["elements"].push_back(std::move(element));
        // Steps of 97 put the three tags in different scenes: element 250 is in scenes 250, 47 and
        // 144.
        for (int k = 0; k < 3; ++k)
            record["tags"].push_back({ { "id", "t" + std::to_string(i) + "_" + std::to_string(k) },
                { "sceneId", "s" + std::to_string((i + k * 97) % 300) }, { "category", category }, { "name", name } });
    }
    // Cuts 6,000 tags to 5,000. Elements up to 1665 keep three, 1666 keeps two and those after it
    // have none. There must be at least 5,000 tags here, or the range would start past the end.
    record["tags"].erase(record["tags"].begin() + 5'000, record["tags"].end());
    record = production::read_production(std::move(record));
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto pdf = production::element_detail_pdf(scenes, record, "Benchmark", std::nullopt, environment);
        bytes = pdf.size();
        benchmark::DoNotOptimize(pdf.data());
    }
    state.counters["pdf_bytes"] = double(bytes);
}
BENCHMARK(element_detail_with_pictures)->Unit(benchmark::kMillisecond);

// 5,000 takes over 40 days and the breakdown CSVs of the same feature.
void take_log_and_one_liner(benchmark::State& state)
{
    testing::FixedEnvironment environment;
    auto const scenes = many_scenes(300);
    OrderedJson record = production::empty_production();
    OrderedJson days = OrderedJson::array(), strips = OrderedJson::array();
    for (int i = 0; i < 300; ++i) {
        strips.push_back({ { "kind", "scene" }, { "sceneId", "s" + std::to_string(i) } });
        // A day break closes the eight scenes before it, and the strip and the day entry must
        // carry the same id. The first is "d7", Day 1, and the last "d295", Day 37; scenes 296 to
        // 299 come after the last break.
        if (i % 8 == 7) {
            days.push_back({ { "id", "d" + std::to_string(i) }, { "label", "Day " + std::to_string(i / 8 + 1) } });
            strips.push_back({ { "kind", "day_break" }, { "dayId", "d" + std::to_string(i) } });
        }
    }
    record["schedules"].push_back({ { "id", "b" }, { "name", "Board" }, { "days", days }, { "strips", strips } });
    OrderedJson takes = OrderedJson::array();
    // The day id repeats the pattern of the breaks above: (i % 37) * 8 + 7 runs from 7 to 295, so
    // each take names a day that exists. Take numbers rise by one with each round of the 300
    // scenes, from 1 to 17.
    for (int i = 0; i < 5'000; ++i)
        takes.push_back({ { "id", "tk" + std::to_string(i) }, { "sceneId", "s" + std::to_string(i % 300) },
            { "slate", std::to_string(i % 300 + 1) + "A" }, { "take", 1 + i / 300 }, { "dayId", "d" + std::to_string((i % 37) * 8 + 7) },
            { "time", "10:15" }, { "note", "Good energy, soft focus at the end." } });
    record["takes"] = std::move(takes);
    record = production::read_production(std::move(record));
    for (auto _ : state) {
        auto csv = production::take_log_csv(record, scenes);
        // The schedule is passed as a pointer into the record, so it is taken only after
        // read_production has replaced the record, and the record must not change while it is in
        // use.
        auto one_liner = production::one_liner_csv(record, scenes, &record["schedules"][0]);
        auto progress = production::day_progress(record, scenes, "d295");
        benchmark::DoNotOptimize(csv.data());
        benchmark::DoNotOptimize(one_liner.data());
        benchmark::DoNotOptimize(progress);
    }
}
BENCHMARK(take_log_and_one_liner)->Unit(benchmark::kMillisecond);

}
