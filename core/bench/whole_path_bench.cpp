#include "support/fixed_environment.h"

#include <quillane/formats/import.h>
#include <quillane/formats/script_pdf.h>
#include <quillane/script/document_json.h>

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <variant>

// What the cli's convert and the app's open and export do with a whole feature: the file's bytes in,
// read and checked as any outside document is, then laid out and written. The whole process adds
// its start-up and the file's reading and writing; core/bench/convert_pdf_bench.sh times that.
namespace {

using namespace quillane;

std::string const& long_fountain()
{
    static std::string const text = [] {
        std::ifstream in(std::string(QUILLANE_BENCH_FIXTURES) + "/long-night.fountain", std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }();
    return text;
}

script::DocumentPtr imported(std::string const& bytes, script::IdMaker& ids)
{
    std::span<std::uint8_t const> raw(reinterpret_cast<std::uint8_t const*>(bytes.data()), bytes.size());
    auto answer = formats::import_script("long-night.fountain", raw, script::FormatId::Feature, ids);
    return std::get<formats::ImportResult>(answer).document;
}

void import_fountain_165_pages(benchmark::State& state)
{
    auto const& bytes = long_fountain();
    quillane::testing::FixedEnvironment environment;
    script::IdMaker ids(environment);
    for (auto _ : state)
        benchmark::DoNotOptimize(imported(bytes, ids));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(import_fountain_165_pages)->Unit(benchmark::kMillisecond);

void fountain_to_json_165_pages(benchmark::State& state)
{
    auto const& bytes = long_fountain();
    quillane::testing::FixedEnvironment environment;
    script::IdMaker ids(environment);
    for (auto _ : state)
        benchmark::DoNotOptimize(script::document_json_text(*imported(bytes, ids)));
}
BENCHMARK(fountain_to_json_165_pages)->Unit(benchmark::kMillisecond);

// Read, check, paginate and write the PDF, as `quillane convert script.fountain script.pdf` does.
void fountain_to_pdf_165_pages(benchmark::State& state)
{
    auto const& bytes = long_fountain();
    quillane::testing::FixedEnvironment environment;
    script::IdMaker ids(environment);
    std::size_t pdf_bytes = 0;
    for (auto _ : state) {
        auto pdf = formats::write_script_pdf(imported(bytes, ids), {}, environment);
        pdf_bytes = pdf.size();
        benchmark::DoNotOptimize(pdf.data());
    }
    state.counters["pdf_bytes"] = double(pdf_bytes);
}
BENCHMARK(fountain_to_pdf_165_pages)->Unit(benchmark::kMillisecond);

}
