#include <quillane/layout/pagination.h>
#include <quillane/layout/pagination_cache.h>
#include <quillane/layout/pagination_json.h>

#include "long_script.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

namespace {

using namespace quillane;
using bench::long_script;

void paginate_165_pages(benchmark::State& state)
{
    auto const& document = long_script();
    for (auto _ : state)
        benchmark::DoNotOptimize(layout::paginate(document));
    state.counters["pages"] = static_cast<double>(layout::paginate(document).pages.size());
    state.counters["blocks"] = static_cast<double>(document->blocks.size());
}
BENCHMARK(paginate_165_pages)->Unit(benchmark::kMillisecond);

// What the editor asks for after a keystroke: the same script with one block retyped near the start,
// so every page after it is filled again.
void repaginate_after_one_block_edit(benchmark::State& state)
{
    auto const& document = long_script();
    layout::PaginationCache cache;
    cache.pagination(document);
    std::size_t const edited = 5;
    int keystrokes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto retyped = std::make_shared<script::Block>(*document->blocks[edited]);
        retyped->text += std::string(static_cast<std::size_t>(++keystrokes % 40), 'x');
        auto next = std::make_shared<script::Document>(*document);
        next->blocks[edited] = retyped;
        state.ResumeTiming();
        benchmark::DoNotOptimize(cache.pagination(next));
    }
}
BENCHMARK(repaginate_after_one_block_edit)->Unit(benchmark::kMicrosecond);

void pagination_json_165_pages(benchmark::State& state)
{
    auto pages = layout::paginate(long_script());
    for (auto _ : state)
        benchmark::DoNotOptimize(layout::pagination_json_text(pages));
}
BENCHMARK(pagination_json_165_pages)->Unit(benchmark::kMillisecond);

}
