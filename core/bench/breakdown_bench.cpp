
/*
 * Times the breakdown side of the production module on made-up input. One generator builds a
 * script, another a production record whose ids and names refer to that script, and a fixture
 * joins them with the paginated scene list. Each benchmark prepares its input before its state
 * loop, so building and laying out stay out of the measured time. Some call the production
 * functions directly. Others go through the door, which is first given the script and then the
 * record, and is queried with empty arguments inside the loop.
 */
#include "support/fixed_environment.h"

#include <quillane/door.h>
#include <quillane/layout/pagination.h>
#include <quillane/production/breakdown.h>
#include <quillane/production/production.h>
#include <quillane/script/document_json.h>
#include <quillane/text/json_limits.h>

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace quillane;
using production::OrderedJson;

// 300 scenes of about half a page: a heading, action with words in capitals, a cue and a speech.
script::DocumentPtr three_hundred_scenes()
{
    script::Document document;
    document.id = "doc_bench";
    auto add = [&](std::string id, script::BlockType type, std::string text) {
        // Blocks are stored as shared const objects, so a text has to be complete when it is
        // added.
        document.blocks.push_back(std::make_shared<script::Block const>(script::Block { .id = std::move(id), .type = type, .text = std::move(text) }));
    };
    for (int scene = 0; scene < 300; ++scene) {
        std::string n = std::to_string(scene);
        // Every third scene, starting with scene 0, is the rooftop, so 100 of the 300 headings are
        // exteriors at night.
        add("s" + n, script::BlockType::SceneHeading, scene % 3 ? "INT. KITCHEN - DAY" : "EXT. ROOFTOP - NIGHT");
        // The mug's number ties the script to production_with, whose odd elements carry the same
        // names: scene 5 mentions "chipped mug 5", which is also the name of element 5. Changing
        // the wording on one side only would remove these matches.
        add("a" + n, script::BlockType::Action,
            "Lena grabs the chipped mug " + std::to_string(scene % 97) + " and a VINTAGE REVOLVER while two cops wait by the "
            "POLICE CAR. A dog barks. The kettle starts to scream as the crowd gathers on the ledge.");
        add("c" + n, script::BlockType::Character, scene % 2 ? "LENA" : "THEO");
        // The even elements are named like "harbour pass 4 copy 4", so this speech holds only the
        // beginning of such a name, never the whole of it.
        add("d" + n, script::BlockType::Dialogue, "Put the harbour pass " + std::to_string(scene % 53) + " on the table, slowly.");
    }
    return std::make_shared<script::Document const>(std::move(document));
}

// 2,000 elements, many of whose names occur in the script, with aliases.
OrderedJson production_with(std::size_t tags, std::size_t elements)
{
    OrderedJson record = production::empty_production();
    for (std::size_t i = 0; i < elements; ++i) {
        // The mug names repeat, since elements 1 and 195 are both "chipped mug 1", while the index
        // at the end keeps every harbour pass name distinct.
        std::string name = i % 2 ? "chipped mug " + std::to_string(i % 97) : "harbour pass " + std::to_string(i % 53) + " copy " + std::to_string(i);
        record["elements"].push_back({ { "id", "el_" + std::to_string(i) }, { "category", i % 3 ? "props" : "set_dressing" },
            { "name", name }, { "aliases", { "alias " + std::to_string(i) } }, { "status", "needed" } });
    }
    // Tags go round the 300 scenes, so 5,000 of them put 17 on each of scenes 0 to 199 and 16 on
    // each of the rest. The scene and block ids must match those made by three_hundred_scenes. The
    // range 0 to 4 covers "Lena", the first word of each action block.
    for (std::size_t i = 0; i < tags; ++i)
        record["tags"].push_back({ { "id", "tag_" + std::to_string(i) }, { "sceneId", "s" + std::to_string(i % 300) },
            { "category", "props" }, { "name", "thing " + std::to_string(i) }, { "blockId", "a" + std::to_string(i % 300) },
            { "range", { { "start", 0 }, { "end", 4 } } }, { "quantity", 2 } });
    return record;
}

void read_production_record(benchmark::State& state)
{
    std::string text = production_with(5'000, 2'000).dump();
    for (auto _ : state) {
        // The text is parsed again in each pass because the reader is handed the parsed value by
        // move. The time therefore includes parsing, which parse_production_record_text measures
        // alone on the same text.
        auto value = text::parse_json(text);
        benchmark::DoNotOptimize(production::read_production(std::move(*value)));
    }
    // Set after the loop, when the number of iterations is final, so that the result also shows
    // bytes per second.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(read_production_record)->Unit(benchmark::kMillisecond);

// Members are initialised in the order they are declared, and the scene list is computed from the
// document, so the document has to stay first. The record has elements but no tags.
struct ScriptFixture {
    script::DocumentPtr document = three_hundred_scenes();
    production::SceneList scenes = production::scene_list(*document, layout::paginate(document));
    OrderedJson record = production_with(0, 2'000);
};

void suggest_tags_over_300_scenes(benchmark::State& state)
{
    ScriptFixture fixture;
    for (auto _ : state)
        benchmark::DoNotOptimize(production::suggest_tags({ *fixture.document, fixture.scenes }, fixture.record));
}
BENCHMARK(suggest_tags_over_300_scenes)->Unit(benchmark::kMillisecond);

void suggest_flags_over_300_scenes(benchmark::State& state)
{
    ScriptFixture fixture;
    for (auto _ : state)
        benchmark::DoNotOptimize(production::suggest_flags({ *fixture.document, fixture.scenes }, fixture.record));
}
BENCHMARK(suggest_flags_over_300_scenes)->Unit(benchmark::kMillisecond);

// Known names that all start with the same word, the worst shape for the matcher's index.
void suggest_tags_with_one_shared_first_word(benchmark::State& state)
{
    ScriptFixture fixture;
    // The script uses "the" again and again but never "the thing", so a name shares its first word
    // with many places in the text and matches at none of them. The aliases keep their own first
    // word.
    for (std::size_t i = 0; i < fixture.record["elements"].size(); ++i)
        fixture.record["elements"][i]["name"] = "the thing " + std::to_string(i);
    for (auto _ : state)
        benchmark::DoNotOptimize(production::suggest_tags({ *fixture.document, fixture.scenes }, fixture.record));
}
BENCHMARK(suggest_tags_with_one_shared_first_word)->Unit(benchmark::kMillisecond);

void review_with_5000_tags(benchmark::State& state)
{
    ScriptFixture fixture;
    // The fixture's record holds no tags, so one with 5,000 is built here and only the document is
    // taken from the fixture.
    OrderedJson record = production_with(5'000, 2'000);
    for (auto _ : state)
        benchmark::DoNotOptimize(production::review_rewrites(*fixture.document, record));
}
BENCHMARK(review_with_5000_tags)->Unit(benchmark::kMillisecond);

// The same through the door, as the interface calls it: the answer written as JSON included.
void door_suggestions_over_300_scenes(benchmark::State& state)
{
    // Declared before the door that is built on it, so it is also destroyed after it.
    testing::FixedEnvironment environment;
    Door door(environment);
    ScriptFixture fixture;
    door.call("document.open", Json { { "text", script::document_to_json(*fixture.document).dump() } }.dump());
    door.call("production.load", Json { { "production", Json(fixture.record) } }.dump());
    for (auto _ : state) {
        // One iteration is both calls, so the reported time is their sum.
        benchmark::DoNotOptimize(door.call("breakdown.suggestTags", "{}"));
        benchmark::DoNotOptimize(door.call("breakdown.suggestFlags", "{}"));
    }
}
BENCHMARK(door_suggestions_over_300_scenes)->Unit(benchmark::kMillisecond);

// The editor's tag marks once typing pauses: every block holding tags, through the door.
void door_tag_marks_with_5000_tags(benchmark::State& state)
{
    testing::FixedEnvironment environment;
    Door door(environment);
    ScriptFixture fixture;
    OrderedJson record = production_with(5'000, 2'000);
    // Tag and block numbers agree in parity because 300 is even, so all tags of one block get the
    // same name: "chipped mug" in odd blocks, "police car" in even ones, where the text has it in
    // capitals. The ranges still cover "Lena", not the name.
    for (std::size_t i = 0; i < record["tags"].size(); ++i)
        record["tags"][i]["name"] = i % 2 ? "chipped mug" : "police car";
    door.call("document.open", Json { { "text", script::document_to_json(*fixture.document).dump() } }.dump());
    door.call("production.load", Json { { "production", Json(record) } }.dump());
    for (auto _ : state)
        benchmark::DoNotOptimize(door.call("breakdown.tagMarks", "{}"));
}
BENCHMARK(door_tag_marks_with_5000_tags)->Unit(benchmark::kMillisecond);

// The worst shape for the marks: 5,000 tags of one short name in one long block that repeats it,
// each placed near the block's end, so every search walks the block up to there.
void tag_marks_of_one_crowded_block(benchmark::State& state)
{
    // Ends at 99,992 bytes, which is 24,998 repeats of four. The range of every tag below is then
    // 99,988 to 99,991, the last "mug" without its trailing space.
    std::string text;
    while (text.size() < 99'990)
        text += "mug ";
    script::Block block { .id = "a0", .type = script::BlockType::Action, .text = text };
    OrderedJson tags = OrderedJson::array();
    for (std::size_t i = 0; i < 5'000; ++i)
        tags.push_back({ { "id", "tag_" + std::to_string(i) }, { "sceneId", "s0" }, { "category", "props" }, { "name", "mug" },
            { "blockId", "a0" }, { "range", { { "start", text.size() - 4 }, { "end", text.size() - 1 } } } });
    // These point into the tags array, which must neither grow nor go away while they are in use.
    std::vector<OrderedJson const*> placed;
    for (auto const& tag : tags)
        placed.push_back(&tag);
    for (auto _ : state)
        benchmark::DoNotOptimize(production::tag_marks(block, placed));
}
BENCHMARK(tag_marks_of_one_crowded_block)->Unit(benchmark::kMillisecond);

// The JSON text alone, to tell the reader's share from the parser's.
void parse_production_record_text(benchmark::State& state)
{
    std::string text = production_with(5'000, 2'000).dump();
    for (auto _ : state)
        benchmark::DoNotOptimize(text::parse_json(text));
}
BENCHMARK(parse_production_record_text)->Unit(benchmark::kMillisecond);

}
