/*
 * Times renaming a character in a document of one action block, once where the name matches all
 * through the text and once where it only nearly does. The renamed document is never assigned
 * back, so each pass searches the original text.
 */
#include <quillane/script/rename.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace quillane::script;

DocumentPtr one_action(std::string text)
{
    auto document = std::make_shared<Document>();
    Block block;
    block.id = "b0";
    block.type = BlockType::Action;
    block.text = std::move(text);
    document->blocks.push_back(std::make_shared<Block const>(std::move(block)));
    return document;
}

// A 100,000-character action that names the character 20,000 times.
void rename_every_word(benchmark::State& state)
{
    std::string text;
    while (text.size() + 5 <= 100'000)
        text += "Theo ";
    auto document = one_action(text);
    for (auto _ : state)
        benchmark::DoNotOptimize(rename_character(document, "THEO", "Teddy"));
}
BENCHMARK(rename_every_word)->Unit(benchmark::kMillisecond);

// A long name that almost matches at every position of a long text.
void rename_near_misses(benchmark::State& state)
{
    auto document = one_action(std::string(100'000, 'a'));
    // The first 500 letters agree and only the final "b" fails, so comparing afresh at each
    // position would take about 50 million steps.
    std::string name = std::string(500, 'a') + "b";
    for (auto _ : state)
        benchmark::DoNotOptimize(rename_character(document, name, "X"));
}
BENCHMARK(rename_near_misses)->Unit(benchmark::kMillisecond);

}
