/*
 * Times two PDF layouts: a full call sheet for one crowded day, and a single report row with very
 * long cells. The day is assembled once, with scenes, locations and contacts that refer to each
 * other by id or by exact name. The production record is normalised by its reader before the sheet
 * is drafted from it, and the sheet is then filled up by hand. Only the PDF work is repeated in
 * the state loops.
 */
#include "support/fixed_environment.h"

#include <quillane/pdf/report_layout.h>
#include <quillane/production/call_sheet.h>
#include <quillane/production/call_sheet_pdf.h>
#include <quillane/production/production.h>
#include <quillane/production/schedule.h>

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace quillane;
using production::OrderedJson;

// One day of 40 scenes at 10 locations, 120 people called (100 cast who speak, 20 crew), with notes.
struct BigDay {
    // The constructor fills the scenes, the production and the day together, so that the schedule,
    // the day's scene ids and the scene list name the same 40 scenes in the same order.
    production::SceneList scenes;
    OrderedJson production = production::empty_production();
    production::ScheduledDay day { "day_1", "Day 1", "2026-06-21", {}, 0 };
    OrderedJson sheet;

    BigDay()
    {
        OrderedJson strips = OrderedJson::array();
        for (int i = 0; i < 40; ++i) {
            production::SceneEntry scene;
            scene.id = "s" + std::to_string(i);
            scene.number = std::to_string(i + 1);
            scene.setting = i % 2 ? "INT" : "EXT";
            scene.location = "LOCATION NUMBER " + std::to_string(i % 10) + " WITH A LONGER NAME";
            scene.time = "DAY";
            scene.heading = scene.setting + ". " + *scene.location + " - DAY";
            scene.eighths = 3 + i % 9;
            // Ten neighbouring characters per scene, three further on each time and wrapping at
            // 100: scene 33 has 99 and then 0 to 8. Over the 40 scenes every one of the 100
            // characters speaks.
            for (int k = 0; k < 10; ++k)
                scene.speaking.push_back("CHARACTER " + std::to_string((i * 3 + k) % 100));
            strips.push_back({ { "kind", "scene" }, { "sceneId", scene.id } });
            day.scene_ids.push_back(scene.id);
            scenes.push_back(std::move(scene));
        }
        strips.push_back({ { "kind", "day_break" }, { "dayId", "day_1" } });
        // The script name repeats the scenes' location text letter for letter. Changing one
        // without the other would break the link between place and scene.
        for (int i = 0; i < 10; ++i)
            production["locations"].push_back({ { "id", "l" + std::to_string(i) }, { "name", "Place " + std::to_string(i) },
                { "scriptNames", { "LOCATION NUMBER " + std::to_string(i) + " WITH A LONGER NAME" } },
                { "address", "1200 Long Boulevard, Suite " + std::to_string(i) + ", Houston, Texas 77002" },
                { "parking", "Behind the building, enter from the alley" }, { "nearestHospital", "St. Luke's, 2 mi" } });
        for (int i = 0; i < 120; ++i) {
            OrderedJson contact { { "id", "c" + std::to_string(i) }, { "name", "Person Number " + std::to_string(i) },
                { "role", i < 100 ? "Cast" : "Grip" } };
            // The first 100 contacts are tied to the speakers by character name. The other 20 have
            // no character and are added to the sheet by contact id further down.
            if (i < 100)
                contact["character"] = "CHARACTER " + std::to_string(i);
            production["contacts"].push_back(std::move(contact));
        }
        production["schedules"].push_back({ { "id", "sched" }, { "name", "S" },
            { "days", { { { "id", "day_1" }, { "label", "Day 1" }, { "date", "2026-06-21" } } } }, { "strips", strips } });
        production = production::read_production(production);
        // The draft comes after the schedule and contacts are in the record, and before the
        // additions below, which write into the drafted sheet.
        sheet = *production::draft_call_sheet(production, scenes, "day_1");
        for (int i = 100; i < 120; ++i)
            sheet["people"].push_back({ { "contactId", "c" + std::to_string(i) }, { "callTime", "6:00 AM" },
                { "status", "pending" }, { "note", "Pick up at the hotel lobby, wardrobe first, then hair and make-up" } });
        // A single run of 1,500 letters with no space at which a line could be broken.
        sheet["notes"] = std::string(1500, 'x');
        // The bytes C2 B0 are the degree sign in UTF-8. The literal is split before each F because
        // F is a hex digit and would otherwise be read as part of the escape.
        sheet["weather"] = "Partly cloudy, 68\xC2\xB0" "F / 54\xC2\xB0" "F, 20% rain, wind 9 mph";
    }
};

void call_sheet_pdf_40_scenes_120_people(benchmark::State& state)
{
    BigDay big;
    testing::FixedEnvironment environment;
    for (auto _ : state) {
        Bytes pdf = production::call_sheet_pdf(big.sheet, big.day, 20, big.scenes, big.production, "Benchmark", environment);
        benchmark::DoNotOptimize(pdf);
    }
}
BENCHMARK(call_sheet_pdf_40_scenes_120_people)->Unit(benchmark::kMillisecond);

// The worst shape for the report layout: one row of 2,000 names and 2,000 characters of notes.
void report_row_of_2000_names(benchmark::State& state)
{
    std::string names;
    for (int i = 0; i < 2000; ++i)
        names += (i ? ", " : "") + std::string("NAME ") + std::to_string(i);
    // The last cell opens with 2,000 letters without a space, while the names offer a break after
    // every comma.
    pdf::ReportCell cells[] { { "1", 0, 30 }, { names, 40, 200 }, { std::string(2000, 'n') + " end", 250, 100 } };
    for (auto _ : state) {
        // A new document for each pass, so pages from earlier passes do not pile up.
        pdf::Document document;
        pdf::ReportLayout report(document);
        report.row(cells);
        benchmark::DoNotOptimize(document.page_count());
    }
}
BENCHMARK(report_row_of_2000_names)->Unit(benchmark::kMillisecond);

}
