#include "support/fixed_environment.h"
#include "support/png_maker.h"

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


// The worst PNG a picture may be: the most pixels a photo of a signed release plausibly has (12
// megapixels), RGBA, Adam7-interlaced and Paeth-filtered on every row, decoded and written with its mask.
void interlaced_rgba_png_to_pdf(benchmark::State& state)
{
    quillane::testing::FixedEnvironment environment;
    std::uint32_t const side = 3'464;
    quillane::Bytes filtered;
    std::uint32_t const passes[7][4] = { { 0, 0, 8, 8 }, { 4, 0, 8, 8 }, { 0, 4, 4, 8 }, { 2, 0, 4, 4 }, { 0, 2, 2, 4 },
        { 1, 0, 2, 2 }, { 0, 1, 1, 2 } };
    for (auto const& pass : passes) {
        std::uint32_t const w = (side - pass[0] + pass[2] - 1) / pass[2];
        std::uint32_t const h = (side - pass[1] + pass[3] - 1) / pass[3];
        for (std::uint32_t y = 0; y < h; ++y) {
            filtered.push_back(4);
            for (std::uint32_t x = 0; x < w * 4; ++x)
                filtered.push_back(std::uint8_t((x * 7 + y * 13) & 0xFF));
        }
    }
    quillane::Bytes const png = quillane::testing::make_png({ .width = side, .height = side, .colour_type = 6, .interlace = 1 },
        filtered);
    for (auto _ : state) {
        Document document;
        auto image = std::get<Image>(Image::from_png(png, environment));
        document.add_page().draw_image(document.add_image(std::move(image)), { 36, 36, 100, 96 });
        auto const pdf = document.to_bytes(environment);
        benchmark::DoNotOptimize(pdf.data());
    }
    state.counters["png_bytes"] = double(png.size());
}
BENCHMARK(interlaced_rgba_png_to_pdf)->Unit(benchmark::kMillisecond);

}
