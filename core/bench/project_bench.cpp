#include <quillane/project/document_reader.h>
#include <quillane/project/project.h>
#include <quillane/text/json_limits.h>

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string document_of(std::size_t blocks, std::string const& block_tail)
{
    std::string text = R"({"id":"doc_1","format":"feature","titlePage":{"title":"Bench"},"blocks":[)";
    for (std::size_t i = 0; i < blocks; ++i) {
        text += (i ? "," : "") + std::string(R"({"id":"b_)") + std::to_string(i)
            + R"(","type":"action","text":"Lena waits by the harbour wall, watching the lights.")" + block_tail + "}";
    }
    return text + "]}";
}

// A long script: reading should grow in step with its size.
void read_long_document(benchmark::State& state)
{
    std::string text = document_of(static_cast<std::size_t>(state.range(0)), R"(,"styles":[{"start":0,"end":4,"bold":true}])");
    for (auto _ : state)
        benchmark::DoNotOptimize(quillane::project::read_document_text(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(read_long_document)->Arg(1'000)->Arg(10'000)->Arg(50'000);

// The most style runs a block may have, each spanning a long text: the cost must not be runs times length.
void read_wide_style_runs(benchmark::State& state)
{
    std::string runs;
    for (int i = 0; i < 2'000; ++i)
        runs += (i ? "," : "") + std::string(R"({"start":)") + std::to_string(i) + R"(,"end":100000,"italic":true})";
    std::string text = R"({"id":"d","format":"feature","blocks":[{"id":"b","type":"action","text":")"
        + std::string(100'000, 'a') + R"(","styles":[)" + runs + "]}]}";
    for (auto _ : state)
        benchmark::DoNotOptimize(quillane::project::read_document_text(text));
}
BENCHMARK(read_wide_style_runs);

// Hostile nesting is refused at the depth limit, whatever lies beyond it.
void refuse_deep_nesting(benchmark::State& state)
{
    std::string text = R"({"app":"quillane","document":)" + std::string(static_cast<std::size_t>(state.range(0)), '[');
    for (auto _ : state)
        benchmark::DoNotOptimize(quillane::project::read_project(text));
}
BENCHMARK(refuse_deep_nesting)->Arg(1'000)->Arg(1'000'000);

// One object with a great many keys: repeated keys are found through a hash, not a scan.
void read_object_with_many_keys(benchmark::State& state)
{
    std::string text = "{";
    for (std::int64_t i = 0; i < state.range(0); ++i)
        text += (i ? "," : "") + std::string("\"k") + std::to_string(i) + "\":1";
    text += "}";
    for (auto _ : state)
        benchmark::DoNotOptimize(quillane::text::parse_json(text));
}
BENCHMARK(read_object_with_many_keys)->Arg(10'000)->Arg(100'000);

}
