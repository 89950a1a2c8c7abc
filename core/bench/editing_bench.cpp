/*
 * Times single edits on a 3,000-block script at two levels. The keystroke benchmark goes through
 * the door, so it pays for parsing the request and building the answer as well as for the edit.
 * The two delta benchmarks call the delta code directly on a pair of documents in memory, one pair
 * differing in a single block and the other in all of them. The scripts and the open door are made
 * before the timed loops, so building them is not measured.
 */
#include "support/fixed_environment.h"

#include <quillane/door.h>
#include <quillane/script/document_json.h>
#include <quillane/workspace/document_delta.h>

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace quillane;

// About 120 pages: 500 scenes of a heading, an action and two short speeches, 3,000 blocks.
script::DocumentPtr feature_length_script()
{
    auto made = std::make_shared<script::Document>();
    made->id = "doc_bench";
    auto add = [&](script::BlockType type, std::string text) {
        script::Block block;
        // The id is the block's index, since the size is read before the push: the first block is
        // b0. The benchmarks below rely on this to name a block by its position.
        block.id = "b" + std::to_string(made->blocks.size());
        block.type = type;
        block.text = std::move(text);
        made->blocks.push_back(std::make_shared<script::Block const>(std::move(block)));
    };
    for (int scene = 0; scene < 500; ++scene) {
        add(script::BlockType::SceneHeading, "INT. KITCHEN " + std::to_string(scene) + " - NIGHT");
        add(script::BlockType::Action, "Lena stands at the window, the kettle rising to a scream behind her.");
        add(script::BlockType::Character, "LENA");
        add(script::BlockType::Dialogue, "You said you would be back before the last train.");
        add(script::BlockType::Character, "MARCUS");
        add(script::BlockType::Dialogue, "The last train never came.");
    }
    return made;
}

// One keystroke in the middle of the script, through the door as the editor sends it.
void editor_change_one_keystroke(benchmark::State& state)
{
    testing::FixedEnvironment environment;
    Door door(environment);
    std::string file = script::document_json_text(*feature_length_script());
    door.call("document.open", Json { { "text", file } }.dump());
    door.call("workspace.editorDocument", "{}");
    std::string text = "Lena stands at the window";
    std::int64_t at = 1'767'225'600'000;
    for (auto _ : state) {
        // The text grows by one letter on each pass, so no edit repeats the text already there,
        // and later requests are slightly longer than earlier ones.
        text += 'x';
        at += 100;
        // Scene 250 starts at block 250 * 6 = 1500 with its heading, so b1501 is its action,
        // halfway through the script.
        Json edits = Json::array({ { { "kind", "update" }, { "blockId", "b1501" }, { "changes", { { "text", text } } } } });
        std::string answer = door.call("workspace.editorChange",
            Json { { "edits", std::move(edits) }, { "groupKey", "type:b1501" }, { "at", at } }.dump());
        benchmark::DoNotOptimize(answer);
    }
}
BENCHMARK(editor_change_one_keystroke)->Unit(benchmark::kMicrosecond);

// The undo of that keystroke: the least change from one 3,000-block script to the other, and its JSON.
void delta_after_one_keystroke(benchmark::State& state)
{
    auto before = feature_length_script();
    // This copies the list of block pointers, not the blocks, so both documents share 2,999 blocks
    // once one has been replaced.
    script::Document after = *before;
    script::Block retyped = *after.blocks[1501];
    retyped.text += "x";
    // Blocks are held as const, so an edit puts a changed copy in the slot; writing through the
    // pointer would alter the document before it too.
    after.blocks[1501] = std::make_shared<script::Block const>(std::move(retyped));
    for (auto _ : state) {
        Json answer = delta_json(delta(*before, after), 1, 2);
        benchmark::DoNotOptimize(answer);
    }
}
BENCHMARK(delta_after_one_keystroke)->Unit(benchmark::kMicrosecond);

// Opening another script: every block replaced.
void delta_of_a_whole_new_script(benchmark::State& state)
{
    auto before = feature_length_script();
    auto after = std::make_shared<script::Document>(*before);
    for (auto& block : after->blocks) {
        script::Block renamed = *block;
        // The suffix leaves no id in common between the two scripts (b7 becomes b7n), though the
        // texts stay equal.
        renamed.id += "n";
        block = std::make_shared<script::Block const>(std::move(renamed));
    }
    for (auto _ : state) {
        Json answer = delta_json(delta(*before, *after), 1, 2);
        benchmark::DoNotOptimize(answer);
    }
}
BENCHMARK(delta_of_a_whole_new_script)->Unit(benchmark::kMillisecond);

}
