/*
 * Times turning a script into pages: a long one from scratch, the same script through a cache with
 * one block changed, and a made document of very long paragraphs. One more benchmark times writing
 * finished pages as JSON. Inputs are built before the timed loops, apart from the retyped block,
 * which is made with the clock paused.
 */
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
    // Asked for once before timing, so the first timed call already follows one for the unedited
    // script.
    cache.pagination(document);
    std::size_t const edited = 5;
    int keystrokes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Blocks are shared by pointer, so the block is copied before it is changed; editing it in
        // place would alter the script the other benchmarks use. Copying the document copies only
        // the pointers to its blocks.
        auto retyped = std::make_shared<script::Block>(*document->blocks[edited]);
        // Each pass starts from the original text, so the block never grows by more than 39
        // letters: pass 41 adds one again.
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

// Hostile shape: paragraphs as long as a block may be, of the shortest sentences, each cut at the
// foot of a page; 5 MB in all.
void paginate_paragraphs_of_short_sentences(benchmark::State& state)
{
    std::string text;
    while (text.size() + 4 <= script::block_limits::text)
        text += "Go. ";
    auto document = std::make_shared<script::Document>();
    document->id = "d";
    // Rounds up to whole blocks. The text must not be empty, or the total would stay at 0 and the
    // loop would not end.
    for (std::size_t i = 0; i * text.size() < static_cast<std::size_t>(state.range(0)); ++i) {
        auto block = std::make_shared<script::Block>();
        block->id = "b" + std::to_string(i);
        block->type = script::BlockType::Action;
        block->text = text;
        document->blocks.push_back(std::move(block));
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(layout::paginate(document));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * document->blocks.size() * text.size()));
}
BENCHMARK(paginate_paragraphs_of_short_sentences)->Arg(5 << 20)->Unit(benchmark::kMillisecond);

}
