#include "support/fixed_environment.h"

#include <quillane/pdf/document.h>

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace quillane::pdf;

// A feature-length script's worth of pages: 165 pages of 55 Courier 12-point lines, built and written.
void script_length_document_to_bytes(benchmark::State& state)
{
    quillane::testing::FixedEnvironment environment;
    std::string const line = "He crosses to the window and looks out at the rain; nothing moves.";
    std::size_t bytes = 0;
    for (auto _ : state) {
        Document document;
        document.set_info({ .title = "Benchmark", .creator = "Quillane", .producer = "Quillane" });
        for (int page_number = 0; page_number < 165; ++page_number) {
            Page& page = document.add_page(us_letter);
            for (int row = 0; row < 55; ++row)
                page.draw_text(line, { 108, 792 - 72 - 12.0 * row - 9.6 }, { .font = StandardFont::Courier, .size = 12 });
        }
        auto const pdf = document.to_bytes(environment, state.range(0) ? Compression::Flate : Compression::None);
        bytes = pdf.size();
        benchmark::DoNotOptimize(pdf.data());
    }
    state.counters["pdf_bytes"] = double(bytes);
}
BENCHMARK(script_length_document_to_bytes)->ArgName("deflated")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Measuring is what layout does most: one report-width line of Helvetica, with and without kerning.
void text_width_of_a_line(benchmark::State& state)
{
    std::string const line = "Wardrobe: AVATAR costume, Toyota keys, coffee cups (3) \xE2\x80\x94 see notes";
    auto const kerning = state.range(0) ? Kerning::Yes : Kerning::No;
    for (auto _ : state)
        benchmark::DoNotOptimize(text_width(StandardFont::Helvetica, 9, line, kerning));
}
BENCHMARK(text_width_of_a_line)->Arg(0)->Arg(1);

}
