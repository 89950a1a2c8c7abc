/*
 * Times reading and writing Final Draft XML, first on a real feature and then on text shaped to be
 * costly. The feature starts as a Fountain fixture, is converted once to FDX, and that text serves
 * both the read and the write benchmark. The costly inputs are built in memory before their loops.
 * Each benchmark reports bytes per second, so that runs at different sizes can be compared
 * directly.
 */
#include "support/fixed_environment.h"

#include <quillane/formats/fdx_reader.h>
#include <quillane/formats/fdx_writer.h>
#include <quillane/formats/fountain_reader.h>

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

using namespace quillane;

// Reads the whole file in binary mode, so line endings reach the reader as they are on disk. A
// file that cannot be opened gives an empty string, not an error.
std::string fixture(char const* name)
{
    std::ifstream in(std::string(QUILLANE_BENCH_FIXTURES) + "/" + name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The 165-page feature, as Final Draft text.
std::string const& long_fdx()
{
    // A function-local static is built on the first call and kept for the rest of the run, so both
    // benchmarks see the same bytes.
    static std::string const text = [] {
        testing::FixedEnvironment environment;
        script::IdMaker ids(environment);
        return formats::write_fdx(*formats::read_fountain(fixture("long-night.fountain"), ids)).take();
    }();
    return text;
}

void read_long_fdx(benchmark::State& state)
{
    testing::FixedEnvironment environment;
    script::IdMaker ids(environment);
    for (auto _ : state)
        benchmark::DoNotOptimize(formats::import_fdx(long_fdx(), script::FormatId::Feature, ids));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * long_fdx().size()));
}
BENCHMARK(read_long_fdx)->Unit(benchmark::kMillisecond);

void write_long_fdx(benchmark::State& state)
{
    testing::FixedEnvironment environment;
    script::IdMaker ids(environment);
    auto document = formats::import_fdx(long_fdx(), script::FormatId::Feature, ids).take();
    for (auto _ : state)
        benchmark::DoNotOptimize(formats::write_fdx(*document));
    // The rate counts the FDX text the document was read from, not the bytes written, which puts
    // it on the same scale as read_long_fdx.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * long_fdx().size()));
}
BENCHMARK(write_long_fdx)->Unit(benchmark::kMillisecond);

// Hostile files: a refusal must come in time proportional to the bytes, whatever their shape.
void read_deep_nesting(benchmark::State& state)
{
    std::string text = "<FinalDraft>";
    // The argument counts tags, not bytes, and none is closed. 1 << 16 tags of three bytes after
    // the 12-byte root make 196,620 bytes; 1 << 22 make about 12.6 million.
    for (std::int64_t i = 0; i < state.range(0); ++i)
        text += "<a>";
    testing::FixedEnvironment environment;
    script::IdMaker ids(environment);
    for (auto _ : state)
        benchmark::DoNotOptimize(formats::import_fdx(text, script::FormatId::Feature, ids));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(read_deep_nesting)->Arg(1 << 16)->Arg(1 << 22)->Unit(benchmark::kMillisecond);

void read_one_huge_text(benchmark::State& state)
{
    std::string text = "<FinalDraft><Content><Paragraph Type=\"Action\"><Text>";
    text.append(static_cast<std::size_t>(state.range(0)), 'x');
    // The entities come after the long run, so the reader has to carry the whole text before it
    // meets something to decode.
    text += "&amp;&lt;</Text></Paragraph></Content></FinalDraft>";
    testing::FixedEnvironment environment;
    script::IdMaker ids(environment);
    for (auto _ : state)
        benchmark::DoNotOptimize(formats::import_fdx(text, script::FormatId::Feature, ids));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(read_one_huge_text)->Arg(8 << 20)->Arg(50 << 20)->Unit(benchmark::kMillisecond);

// Paragraph elements carrying many attributes each, to the given size: 300,000 on one (refused
// early), or 999 and the type, the most allowed, on each of many (read).
void read_many_attributes(benchmark::State& state)
{
    std::string text = "<FinalDraft DocumentType=\"Script\"><Content>";
    while (text.size() < static_cast<std::size_t>(state.range(0))) {
        text += "<Paragraph Type=\"Action\"";
        // Numbered names keep the attributes of one element distinct. The size test ends this loop
        // as well: in the first case it stops at about 281,800 attributes, before the count of
        // 300,000 is reached. With 999, a paragraph takes about 15,900 bytes, so some 330 of them
        // fill the 5 MiB.
        for (std::int64_t i = 0; i < state.range(1) && text.size() < static_cast<std::size_t>(state.range(0)); ++i)
            text += " attr" + std::to_string(i) + "=\"value\"";
        // The tag is closed even when the size ran out among its attributes, so the text stays
        // well formed and ends slightly over the size asked for.
        text += "><Text>Hello.</Text></Paragraph>";
    }
    text += "</Content></FinalDraft>";
    testing::FixedEnvironment environment;
    script::IdMaker ids(environment);
    for (auto _ : state)
        benchmark::DoNotOptimize(formats::import_fdx(text, script::FormatId::Feature, ids));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(read_many_attributes)->Args({ 5 << 20, 300'000 })->Args({ 5 << 20, 999 })->Unit(benchmark::kMillisecond);

}
