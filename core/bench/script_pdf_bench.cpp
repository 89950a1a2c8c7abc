#include "long_script.h"
#include "support/fixed_environment.h"

#include <quillane/formats/script_pdf.h>
#include <quillane/script/scene_numbers.h>

#include <benchmark/benchmark.h>

namespace {

using namespace quillane;

// The 165-page script as it goes out: titled, every scene numbered.
script::DocumentPtr const& numbered_script()
{
    static script::DocumentPtr const document = [] {
        auto titled = std::make_shared<script::Document>(*script::number_scenes(bench::long_script()));
        titled->title_page.title = "The Harbour Pass";
        titled->title_page.authors = std::vector<std::string> { "Ann Lee" };
        return script::DocumentPtr(titled);
    }();
    return document;
}

// What the export does with a pagination the workspace already holds: lay out the marks and write
// the file, content streams deflated.
void script_pdf_165_pages(benchmark::State& state)
{
    auto const& document = numbered_script();
    auto const pagination = layout::paginate(document);
    quillane::testing::FixedEnvironment environment;
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto pdf = formats::write_script_pdf(document, {}, environment, &pagination);
        bytes = pdf.size();
        benchmark::DoNotOptimize(pdf.data());
    }
    state.counters["pdf_bytes"] = double(bytes);
}
BENCHMARK(script_pdf_165_pages)->Unit(benchmark::kMillisecond);

// The layout of the marks alone, without writing the file.
void script_pdf_plan_165_pages(benchmark::State& state)
{
    auto const& document = numbered_script();
    auto const pagination = layout::paginate(document);
    for (auto _ : state)
        benchmark::DoNotOptimize(formats::plan_script_pdf(*document, pagination, { .watermark = "COPY 7" }));
}
BENCHMARK(script_pdf_plan_165_pages)->Unit(benchmark::kMillisecond);

// The whole export from a document no one has paginated yet: pagination, marks and file.
void paginate_and_write_script_pdf_165_pages(benchmark::State& state)
{
    auto const& document = numbered_script();
    quillane::testing::FixedEnvironment environment;
    for (auto _ : state)
        benchmark::DoNotOptimize(formats::write_script_pdf(document, {}, environment));
}
BENCHMARK(paginate_and_write_script_pdf_165_pages)->Unit(benchmark::kMillisecond);

}
