#include "support/fixed_environment.h"

#include <quillane/formats/layout_reader.h>

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace quillane;

// A 120-page screenplay's printed rows: heading, action, cue, dialogue, in the usual columns.
formats::PositionedPages screenplay_pages(int page_count)
{
    formats::PositionedPages pages;
    for (int p = 0; p < page_count; ++p) {
        formats::PositionedPage page { 612, 792, {} };
        double y = 720;
        for (int row = 0; y > 72; ++row, y -= 12) {
            switch (row % 8) {
            case 0: page.items.push_back({ "INT. HOUSE - DAY", 108, y, 115, 12 }); break;
            case 1: case 5: break;
            case 2: page.items.push_back({ "Someone walks in and looks around the room for a while.", 108, y, 400, 12 }); break;
            case 3: page.items.push_back({ "MARA", 266, y, 29, 12 }); break;
            default: page.items.push_back({ "Words of a speech that go on a while.", 180, y, 260, 12 }); break;
            }
        }
        pages.push_back(std::move(page));
    }
    return pages;
}

void read_screenplay_pages(benchmark::State& state)
{
    auto pages = screenplay_pages(120);
    testing::FixedEnvironment environment;
    script::IdMaker ids(environment);
    for (auto _ : state)
        benchmark::DoNotOptimize(formats::read_pdf_script(pages, "long.pdf", script::FormatId::Feature, ids));
}
BENCHMARK(read_screenplay_pages)->Unit(benchmark::kMillisecond);

// Hostile shapes: 100,000 items on one page, each on a row of its own (row lookup), and all on one
// row (one line of 100,000 pieces).
void hundred_thousand_rows(benchmark::State& state)
{
    formats::PositionedPage page { 612, 1'000'000, {} };
    for (int i = 0; i < 100'000; ++i)
        page.items.push_back({ "word", 108 + (i % 7) * 10.0, 1'000'000 - i * 3.0, 20, 12 });
    formats::PositionedPages pages { page };
    for (auto _ : state)
        benchmark::DoNotOptimize(formats::lines_from_pdf(pages));
}
BENCHMARK(hundred_thousand_rows)->Unit(benchmark::kMillisecond);

void hundred_thousand_items_in_a_row(benchmark::State& state)
{
    formats::PositionedPage page { 40'000, 792, {} };
    for (int i = 0; i < 100'000; ++i)
        page.items.push_back({ "w", i * 30.0, 700 + (i % 5) * 0.4, 6, 12 });
    formats::PositionedPages pages { page };
    testing::FixedEnvironment environment;
    script::IdMaker ids(environment);
    for (auto _ : state)
        benchmark::DoNotOptimize(formats::read_pdf_script(pages, "wide.pdf", script::FormatId::Feature, ids));
}
BENCHMARK(hundred_thousand_items_in_a_row)->Unit(benchmark::kMillisecond);

// One line of a million characters through every pattern.
void megabyte_line(benchmark::State& state)
{
    std::string text(1'000'000, 'A');
    formats::LayoutLines lines;
    for (int i = 0; i < 3; ++i)
        lines.push_back({ text + " TO:", 1.5, true, false, false, 1, {}, {} });
    testing::FixedEnvironment environment;
    script::IdMaker ids(environment);
    for (auto _ : state)
        benchmark::DoNotOptimize(formats::classify_layout(lines, script::FormatId::Feature, ids));
}
BENCHMARK(megabyte_line)->Unit(benchmark::kMillisecond);

// A "scene number" of half a million hyphen-joined parts before a heading, at both margins: each
// pattern that reads a number walks it once.
void megabyte_scene_number(benchmark::State& state)
{
    std::string number = "1";
    for (int i = 0; i < 500'000; ++i)
        number += "-1";
    formats::LayoutLines lines;
    for (int i = 0; i < 3; ++i)
        lines.push_back({ number + " INT. HOUSE - DAY " + number, 1.5, true, false, false, 1, {}, {} });
    testing::FixedEnvironment environment;
    script::IdMaker ids(environment);
    for (auto _ : state)
        benchmark::DoNotOptimize(formats::classify_layout(lines, script::FormatId::Feature, ids));
}
BENCHMARK(megabyte_scene_number)->Unit(benchmark::kMillisecond);

}
