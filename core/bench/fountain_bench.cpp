/*
 * Times the Fountain reader and writer on a generated 165-page feature, apart and as a round trip,
 * and then the reader alone on input built to be awkward. The feature text is made once and shared
 * by the first three benchmarks. The awkward inputs go through one template, which takes a
 * function that makes text of a given size, builds the text before the timed loop and reports
 * bytes per second. Each of those shapes runs at 8 MiB and at 50 MiB.
 */
#include "support/fixed_environment.h"

#include <quillane/formats/fountain_reader.h>
#include <quillane/formats/fountain_writer.h>

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace quillane;

// One scene prints as about a page: a heading, two paragraphs of action, six speeches with a
// parenthetical and some emphasis, and a transition. 165 of them make a long feature.
std::string feature_of_pages(int pages)
{
    // The empty line at the end closes the title page; without it the first heading would run on
    // from the title fields.
    std::string text = "Title: The Long Night\nCredit: Written by\nAuthor: Ann Lee\nDraft date: May 2024\n\n";
    for (int n = 1; n <= pages; ++n) {
        std::string number = std::to_string(n);
        // The number between the # signs is Fountain's explicit scene number, so the reader has
        // one to pick out of each heading.
        text += "INT. HARBOUR OFFICE - NIGHT #" + number + "#\n\n";
        text += "Rain drums on the skylight. LENA (40s) sorts a stack of shipping manifests under a desk lamp, "
                "her coat still on. Across the room, MARKUS feeds paper into a shredder that keeps jamming.\n\n";
        for (int speech = 0; speech < 3; ++speech) {
            text += "LENA\n(not looking up)\nWhere were you on the night of the ninth? The *whole* night, "
                    "not the version you told the harbour master.\n\n";
            text += "MARKUS (O.S.)\nI was here. I'm always here. Ask anyone who has ever tried to leave early.\n\n";
        }
        text += "She holds a manifest up to the light. A line of it has been scratched out, **twice**.\n\n";
        text += "CUT TO:\n\n";
    }
    return text;
}

// Built before main starts, so its cost falls outside all the timings, but it is paid even when a
// filter selects none of the benchmarks that use it.
std::string const feature = feature_of_pages(165);

void read_feature(benchmark::State& state)
{
    testing::FixedEnvironment environment;
    script::IdMaker ids(environment);
    for (auto _ : state)
        benchmark::DoNotOptimize(formats::read_fountain(feature, ids));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * feature.size()));
}
BENCHMARK(read_feature)->Unit(benchmark::kMillisecond);

void write_feature(benchmark::State& state)
{
    testing::FixedEnvironment environment;
    script::IdMaker ids(environment);
    auto document = formats::read_fountain(feature, ids);
    for (auto _ : state)
        benchmark::DoNotOptimize(formats::write_fountain(*document));
    // Counts the source text, not the writer's output, so the read, write and round-trip rates
    // share one base.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * feature.size()));
}
BENCHMARK(write_feature)->Unit(benchmark::kMillisecond);

void read_and_write_feature(benchmark::State& state)
{
    testing::FixedEnvironment environment;
    script::IdMaker ids(environment);
    for (auto _ : state)
        benchmark::DoNotOptimize(formats::write_fountain(*formats::read_fountain(feature, ids)));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * feature.size()));
}
BENCHMARK(read_and_write_feature)->Unit(benchmark::kMillisecond);

// Hostile files at two sizes: the bytes per second stay level when the time grows in step with the
// size, as it must for one pass.
std::string repeated(std::string_view piece, std::size_t bytes)
{
    std::string text;
    text.reserve(bytes + piece.size());
    while (text.size() < bytes)
        text += piece;
    return text;
}

// BENCHMARK registers a function that takes just the state, so each shape below has a small
// function of its own that passes its maker here.
template<typename Make>
void read_hostile(benchmark::State& state, Make make)
{
    testing::FixedEnvironment environment;
    script::IdMaker ids(environment);
    std::string const text = make(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(formats::read_fountain(text, ids));
    // Uses the real length of the text, since makers may add a prefix or overshoot the size asked
    // for.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

constexpr std::int64_t eight_mib = 8 << 20;
constexpr std::int64_t fifty_mib = 50 << 20;

void read_one_long_line(benchmark::State& state)
{
    // One line with no break in it, so work done per line gets the whole input at once.
    read_hostile(state, [](std::size_t bytes) { return std::string(bytes, 'a'); });
}
BENCHMARK(read_one_long_line)->Arg(eight_mib)->Arg(fifty_mib)->Unit(benchmark::kMillisecond);

void read_unclosed_boneyard(benchmark::State& state)
{
    // The comment opened after the first line is never closed, and each later line holds another
    // opener. A reader that searched to the end for a close from each opener would take time in
    // the square of the size.
    read_hostile(state, [](std::size_t bytes) { return "Go.\n/*" + repeated("a /* b\n", bytes); });
}
BENCHMARK(read_unclosed_boneyard)->Arg(eight_mib)->Arg(fifty_mib)->Unit(benchmark::kMillisecond);

void read_unclosed_notes(benchmark::State& state)
{
    // Openers with no closing brackets, all on a single line.
    read_hostile(state, [](std::size_t bytes) { return repeated("[[ note [[ ", bytes); });
}
BENCHMARK(read_unclosed_notes)->Arg(eight_mib)->Arg(fifty_mib)->Unit(benchmark::kMillisecond);

void read_unpaired_marks(benchmark::State& state)
{
    // Emphasis marks of mixed kinds and lengths on one line. The backslash that ends each piece
    // escapes the star that begins the next, so escapes are mixed in with live marks.
    read_hostile(state, [](std::size_t bytes) { return repeated("*_**_***\\", bytes); });
}
BENCHMARK(read_unpaired_marks)->Arg(eight_mib)->Arg(fifty_mib)->Unit(benchmark::kMillisecond);

void read_blank_lines(benchmark::State& state)
{
    read_hostile(state, [](std::size_t bytes) { return std::string(bytes, '\n'); });
}
BENCHMARK(read_blank_lines)->Arg(eight_mib)->Arg(fifty_mib)->Unit(benchmark::kMillisecond);

void read_tiny_paragraphs(benchmark::State& state)
{
    // The opposite of one long line: at five bytes each, 8 MiB holds about 1.7 million paragraphs,
    // so the cost per paragraph dominates.
    read_hostile(state, [](std::size_t bytes) { return repeated("Go.\n\n", bytes); });
}
BENCHMARK(read_tiny_paragraphs)->Arg(eight_mib)->Arg(fifty_mib)->Unit(benchmark::kMillisecond);

}
