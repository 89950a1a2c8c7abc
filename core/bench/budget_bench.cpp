/*
 * Times the budget functions on generated records: the summary, the cost report, the CSV export
 * and the drafting of lines from a schedule. The first three share a generator that takes the
 * number of lines and expenses and passes the record through the production module's budget
 * reader. The draft instead needs scenes, tags and a board, made in that order because the board
 * is laid out from the scenes. All input is ready before the state loop starts.
 */
#include "support/fixed_environment.h"

#include <quillane/budget/budget.h>
#include <quillane/production/production.h>
#include <quillane/production/schedule.h>

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace quillane;
using production::OrderedJson;

// Counts in months of 28 days, so every result is a real date, February included. Day 0 gives
// 2026-01-01, day 28 gives 2026-02-01 and day 329 gives 2026-12-22. From day 336 on the months
// start again at January.
std::string date_of(int day)
{
    int month = 1 + (day / 28) % 12;
    int date = 1 + day % 28;
    return "2026-" + std::string(month < 10 ? "0" : "") + std::to_string(month) + "-" + (date < 10 ? "0" : "") + std::to_string(date);
}

// A realistic estimate: lines spread over the chart with decimal quantities, multipliers and fringes
// (the exact path for every one), and expenses over a year, a third of them open orders.
OrderedJson budget(int lines, int expenses)
{
    // Accounts are picked by index modulo the size of the chart, so lines go round all its
    // accounts whatever their number. The chart must not be empty.
    auto chart = budget::chart_of_accounts();
    OrderedJson record = { { "currency", "USD" }, { "contingencyPct", 12.5 }, { "lines", OrderedJson::array() },
        { "expenses", OrderedJson::array() } };
    for (int i = 0; i < lines; ++i) {
        OrderedJson line = { { "id", "bl_" + std::to_string(i) }, { "account", chart[static_cast<std::size_t>(i) % chart.size()].code },
            { "description", "Line " + std::to_string(i) }, { "quantity", 1.15 + i % 40 }, { "units", "days" },
            { "rate", 12'550 + i * 37 }, { "multiplier", 1.5 }, { "fringePct", 18.25 }, { "actual", i * 11 } };
        record["lines"].push_back(std::move(line));
    }
    for (int i = 0; i < expenses; ++i)
        record["expenses"].push_back({ { "id", "ex_" + std::to_string(i) }, { "kind", i % 3 ? "receipt" : "po" },
            { "date", date_of(i % 330) }, { "account", chart[static_cast<std::size_t>(i * 7) % chart.size()].code },
            { "amount", 5'000 + i }, { "vendor", "Vendor" }, { "description", "Item" }, { "paid", i % 3 != 0 } });
    return production::read_budget(std::move(record));
}

void budget_summary_2000_lines_20000_expenses(benchmark::State& state)
{
    OrderedJson record = budget(2'000, 20'000);
    for (auto _ : state)
        benchmark::DoNotOptimize(budget::budget_summary(record));
}
BENCHMARK(budget_summary_2000_lines_20000_expenses)->Unit(benchmark::kMillisecond);

void cost_report_2000_lines_20000_expenses(benchmark::State& state)
{
    OrderedJson record = budget(2'000, 20'000);
    // The date lies inside the span that the expenses cover, January 1 to December 22, so there
    // are expenses on both sides of it.
    for (auto _ : state)
        benchmark::DoNotOptimize(budget::cost_report(record, "2026-06-14"));
}
BENCHMARK(cost_report_2000_lines_20000_expenses)->Unit(benchmark::kMillisecond);

void budget_csv_10000_lines(benchmark::State& state)
{
    // Without expenses, the lines are the only part that grows.
    OrderedJson record = budget(10'000, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(budget::budget_csv(record));
}
BENCHMARK(budget_csv_10000_lines)->Unit(benchmark::kMillisecond);

// 300 scenes on 60 days, 80 speakers, 40 places and 3,000 tags over every budgeted category.
void budget_draft_300_scenes(benchmark::State& state)
{
    static char const* const categories[] = { "props", "wardrobe", "sfx", "stunts", "vehicles", "vfx", "background", "cast" };
    production::SceneList scenes;
    for (int i = 0; i < 300; ++i) {
        production::SceneEntry scene;
        scene.id = "s" + std::to_string(i);
        scene.setting = "INT";
        // 7 and 40 share no factor, so the scenes visit all 40 places before one repeats, and
        // neighbouring scenes are never at the same place.
        scene.location = "PLACE " + std::to_string((i * 7) % 40);
        scene.time = "DAY";
        scene.heading = "INT. " + *scene.location + " - DAY";
        scene.eighths = 3 + (i * 11) % 20;
        // The steps of 17 stay distinct modulo 80, so each scene has four different speakers.
        // Scene 70 gets actors 70, 7, 24 and 41.
        for (int k = 0; k < 4; ++k)
            scene.speaking.push_back("ACTOR " + std::to_string((i + k * 17) % 80));
        scenes.push_back(std::move(scene));
    }
    OrderedJson tags = OrderedJson::array();
    // Each scene gets ten tags. A name comes back 700 tags later with the same capitals but four
    // categories further on: "Item 1" is wardrobe at tag 1 and vfx at tag 701.
    for (int i = 0; i < 3'000; ++i)
        tags.push_back({ { "id", "t" + std::to_string(i) }, { "sceneId", "s" + std::to_string(i % 300) },
            { "category", categories[i % 8] }, { "name", (i % 2 ? "Item " : "ITEM ") + std::to_string(i % 700) } });
    OrderedJson production = production::read_production({ { "tags", std::move(tags) } });
    testing::FixedEnvironment environment;
    OrderedJson board = production::first_pass(scenes, "Board", 40, environment);
    for (auto _ : state)
        benchmark::DoNotOptimize(budget::draft_lines(scenes, production, board, environment));
}
BENCHMARK(budget_draft_300_scenes)->Unit(benchmark::kMillisecond);

}
