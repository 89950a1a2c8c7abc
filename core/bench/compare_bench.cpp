#include "support/fixed_environment.h"

#include <quillane/formats/compare.h>
#include <quillane/formats/fountain_reader.h>
#include <quillane/formats/merge_new_draft.h>
#include <quillane/production/production.h>

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

using namespace quillane;
using script::BlockType;

std::string fixture(char const* name)
{
    std::ifstream in(std::string(QUILLANE_BENCH_FIXTURES) + "/" + name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

script::BlockPtr with_text(script::BlockPtr const& block, std::string text)
{
    auto copy = std::make_shared<script::Block>(*block);
    copy->text = std::move(text);
    return copy;
}

// The first 135 scenes of the 165-page feature: about 120 pages.
script::DocumentPtr const& first_draft()
{
    static script::DocumentPtr const document = [] {
        testing::FixedEnvironment environment;
        script::IdMaker ids(environment);
        auto whole = formats::read_fountain(fixture("long-night.fountain"), ids);
        auto cut = std::make_shared<script::Document>(*whole);
        int scenes = 0;
        std::size_t end = 0;
        for (; end < cut->blocks.size(); ++end) {
            if (cut->blocks[end]->type == BlockType::SceneHeading && ++scenes > 135)
                break;
        }
        cut->blocks.resize(end);
        return script::DocumentPtr(cut);
    }();
    return document;
}

// A rewrite of it as a writer makes one: a speech reworded in every fourth scene, every eleventh
// scene cut, a new scene after every thirteenth, one heading moved from day to night.
script::DocumentPtr const& second_draft()
{
    static script::DocumentPtr const document = [] {
        auto const& first = *first_draft();
        auto rewrite = std::make_shared<script::Document>(first);
        rewrite->blocks.clear();
        int scene = -1;
        int counter = 0;
        for (auto const& block : first.blocks) {
            if (block->type == BlockType::SceneHeading) {
                ++scene;
                if (scene % 13 == 12) {
                    rewrite->blocks.push_back(std::make_shared<script::Block const>(script::Block {
                        .id = "new_h" + std::to_string(counter), .type = BlockType::SceneHeading, .text = "EXT. LIGHTHOUSE - DAWN" }));
                    rewrite->blocks.push_back(std::make_shared<script::Block const>(script::Block { .id = "new_a" + std::to_string(counter++),
                        .type = BlockType::Action, .text = "Gulls wheel over the lamp room. Nobody has climbed these stairs in years." }));
                }
            }
            if (scene % 11 == 10)
                continue;
            if (scene == 40 && block->type == BlockType::SceneHeading)
                rewrite->blocks.push_back(with_text(block, block->text + " (LATER)"));
            else if (scene % 4 == 1 && block->type == BlockType::Dialogue)
                rewrite->blocks.push_back(with_text(block, "Well, " + block->text + " Or so they tell me."));
            else
                rewrite->blocks.push_back(block);
        }
        return script::DocumentPtr(rewrite);
    }();
    return document;
}

void compare_two_120_page_drafts(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(formats::compare_drafts(*first_draft(), *second_draft()));
}
BENCHMARK(compare_two_120_page_drafts)->Unit(benchmark::kMillisecond);

// A breakdown of the first draft: three tags placed in every scene, every scene checked.
text::OrderedJson breakdown_of_first_draft()
{
    auto production = production::empty_production();
    auto const& blocks = first_draft()->blocks;
    std::string scene;
    int tag = 0;
    for (auto const& block : blocks) {
        if (block->type == BlockType::SceneHeading) {
            scene = block->id;
            production["sceneBreakdowns"].push_back({ { "sceneId", scene }, { "reviewed", "x" } });
            continue;
        }
        if (scene.empty() || block->type != BlockType::Action || block->text.size() < 12)
            continue;
        production["tags"].push_back({ { "id", "t" + std::to_string(tag++) }, { "sceneId", scene }, { "category", "props" },
            { "name", block->text.substr(4, 6) }, { "blockId", block->id }, { "range", { { "start", 4 }, { "end", 10 } } } });
    }
    return production;
}

void merge_a_120_page_draft_with_its_breakdown(benchmark::State& state)
{
    testing::FixedEnvironment environment;
    script::IdMaker ids(environment);
    auto production = breakdown_of_first_draft();
    for (auto _ : state)
        benchmark::DoNotOptimize(formats::merge_new_draft(*first_draft(), *second_draft(), production, ids));
}
BENCHMARK(merge_a_120_page_draft_with_its_breakdown)->Unit(benchmark::kMillisecond);

// Two files of 20,000 one-line scenes: past the scene table's bound, so nothing is matched and every
// scene is listed once as cut and once as added, in time and memory linear in the files.
std::shared_ptr<script::Document> twenty_thousand_scenes(char const* prefix)
{
    auto document = std::make_shared<script::Document>();
    for (int i = 0; i < 20'000; ++i) {
        std::string n = std::to_string(i);
        document->blocks.push_back(std::make_shared<script::Block const>(
            script::Block { .id = prefix + ("h" + n), .type = BlockType::SceneHeading, .text = "INT. ROOM " + n + " - DAY" }));
        document->blocks.push_back(std::make_shared<script::Block const>(
            script::Block { .id = prefix + ("a" + n), .type = BlockType::Action, .text = "Something happens in room " + n + "." }));
    }
    return document;
}

void compare_two_20000_scene_files(benchmark::State& state)
{
    auto a = twenty_thousand_scenes("a");
    auto b = twenty_thousand_scenes("b");
    for (auto _ : state)
        benchmark::DoNotOptimize(formats::compare_drafts(*a, *b));
}
BENCHMARK(compare_two_20000_scene_files)->Unit(benchmark::kMillisecond);

// The largest scene table that is still filled: 2,000 by 2,000 scenes.
void match_2000_by_2000_scenes(benchmark::State& state)
{
    auto a = twenty_thousand_scenes("a");
    a->blocks.resize(4'000);
    auto scenes = formats::draft_scenes(*a, formats::OmittedScenes::Leave);
    for (auto _ : state)
        benchmark::DoNotOptimize(formats::match_scenes(scenes, scenes));
}
BENCHMARK(match_2000_by_2000_scenes)->Unit(benchmark::kMillisecond);

// Two long scenes of 630 lines each rewritten throughout: the largest line table, and a rewrite
// search over every gap.
void align_two_long_scenes(benchmark::State& state)
{
    script::Blocks old_blocks;
    script::Blocks new_blocks;
    for (int i = 0; i < 630; ++i) {
        std::string n = std::to_string(i);
        old_blocks.push_back(std::make_shared<script::Block const>(script::Block { .id = "o" + n, .text = "The old line number " + n + " goes here." }));
        new_blocks.push_back(std::make_shared<script::Block const>(script::Block { .id = "n" + n, .text = "A new line " + n + " replaces it." }));
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(formats::align_lines(old_blocks, new_blocks));
}
BENCHMARK(align_two_long_scenes)->Unit(benchmark::kMillisecond);

// One line of 5,000 words against a rewrite of it: past the word table, all cut and all added.
void diff_two_long_lines(benchmark::State& state)
{
    std::string old_text;
    std::string new_text;
    for (int i = 0; i < 5'000; ++i) {
        old_text += "word" + std::to_string(i) + ' ';
        new_text += "word" + std::to_string(i * 3) + ' ';
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(formats::diff_words(old_text, new_text));
}
BENCHMARK(diff_two_long_lines)->Unit(benchmark::kMillisecond);

}
