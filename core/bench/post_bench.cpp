/*
 * Times captions, cue sheets, credits and the moving of a storyboard frame, each on an input built
 * before the loop so that only the call itself is measured. The PDF benchmarks also make their
 * fixed environment once and use it for every pass. Results are reduced to a size handed to
 * DoNotOptimize, which keeps the work from being dropped.
 */
#include "long_script.h"
#include "support/fixed_environment.h"

#include <quillane/post/captions.h>
#include <quillane/post/credits.h>
#include <quillane/post/music_cues.h>
#include <quillane/previs/board.h>

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace quillane;
using text::OrderedJson;

// Every speech of the 165-page feature as captions, then as SubRip.
void captions_of_a_feature(benchmark::State& state)
{
    auto const& document = bench::long_script();
    for (auto _ : state) {
        auto list = post::captions(*document);
        benchmark::DoNotOptimize(post::subrip(list).size());
    }
}
BENCHMARK(captions_of_a_feature)->Unit(benchmark::kMillisecond);

// The worst shapes for line breaking: one speech of 100,000 characters, as short words and as one word.
void captions_of_one_huge_speech(benchmark::State& state)
{
    std::string words;
    // Argument 1 gives short words, 0 a single word with no space to break at. The short words
    // come three characters at a time and stop at the first length not under the limit, so that
    // text is 100,002 characters long.
    if (state.range(0)) {
        while (words.size() < 100'000)
            words += "ab ";
    } else {
        words.assign(100'000, 'w');
    }
    // The dialogue follows a character block, so the huge text is read as a speech with a speaker.
    script::Document made;
    made.blocks = { std::make_shared<script::Block const>(script::Block { .id = "c", .type = script::BlockType::Character, .text = "ANNA" }),
        std::make_shared<script::Block const>(script::Block { .id = "d", .type = script::BlockType::Dialogue, .text = words }) };
    for (auto _ : state)
        benchmark::DoNotOptimize(post::captions(made).size());
}
BENCHMARK(captions_of_one_huge_speech)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

OrderedJson cues(int count)
{
    OrderedJson list = OrderedJson::array();
    // Ten cues share each leading number: cue 37 is "4M7". The start minute is padded to two
    // digits and wraps at 60, so cue 65 starts at 01:05:00:00, the same as cue 5, and the list is
    // not in order of time.
    for (int i = 0; i < count; ++i)
        list.push_back({ { "id", "mc_" + std::to_string(i) }, { "number", std::to_string(i / 10 + 1) + "M" + std::to_string(i % 10) },
            { "title", "A cue with a rather long title that has to be cut to its column " + std::to_string(i) }, { "use", "BI" },
            { "timeIn", "01:" + std::string(i % 60 < 10 ? "0" : "") + std::to_string(i % 60) + ":00:00" }, { "timeOut", "01:59:59:23" },
            { "composer", "Composer Name" }, { "publisher", "Publisher Name Music Ltd" }, { "pro", "ASCAP" } });
    return list;
}

void cue_sheet_pdf_of_500_cues(benchmark::State& state)
{
    auto list = cues(500);
    testing::FixedEnvironment environment;
    for (auto _ : state)
        benchmark::DoNotOptimize(post::cue_sheet_pdf(list, "The Long Night", environment).size());
}
BENCHMARK(cue_sheet_pdf_of_500_cues)->Unit(benchmark::kMillisecond);

// The reader's largest credits: 500 entries of 50 names.
void credits_pdf_of_25000_names(benchmark::State& state)
{
    OrderedJson entries = OrderedJson::array();
    // Names carry both indexes, as in "Name 499-49", so no two of them are alike.
    for (int i = 0; i < 500; ++i) {
        OrderedJson names = OrderedJson::array();
        for (int k = 0; k < 50; ++k)
            names.push_back("Name " + std::to_string(i) + "-" + std::to_string(k));
        entries.push_back({ { "role", i % 2 ? "Crowd" : "" }, { "names", names } });
    }
    OrderedJson sections = OrderedJson::array({ { { "id", "cs_1" }, { "heading", "Crowd" }, { "entries", entries } } });
    testing::FixedEnvironment environment;
    for (auto _ : state)
        benchmark::DoNotOptimize(post::credits_pdf(sections, "The Long Night", environment).size());
}
BENCHMARK(credits_pdf_of_25000_names)->Unit(benchmark::kMillisecond);

// Moving a panel in a scene of 5,000.
void move_a_panel_among_5000(benchmark::State& state)
{
    project::Previs board;
    for (int i = 0; i < 5000; ++i)
        board.frames.push_back({ { "id", "f_" + std::to_string(i) }, { "sceneId", "s1" }, { "order", i }, { "caption", "" } });
    // The longest move there is, from first place to last. The moved board is never assigned back,
    // so every pass asks for the same move on the same board.
    for (auto _ : state)
        benchmark::DoNotOptimize(previs::move_frame(board, "f_0", 4999).frames.size());
}
BENCHMARK(move_a_panel_among_5000)->Unit(benchmark::kMillisecond);

}
