/*
 * Times the script checker on a long script with faults and on texts made to be hard to scan.
 * Where a pagination is passed in the options it is computed before the state loop, so only the
 * checking is measured; without one, layout is part of the time. The id maker is built on a fixed
 * environment and handed to each call. Counters report the size of the input and what was found
 * beside the times.
 */
#include "long_script.h"
#include "support/fixed_environment.h"

#include <quillane/checker/check.h>
#include <quillane/layout/pagination.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace quillane;
using script::BlockType;

using bench::block;
using bench::long_script_with_faults;

// After a change, on the pagination the page view already made.
void check_165_pages(benchmark::State& state)
{
    auto const& document = long_script_with_faults();
    testing::FixedEnvironment environment;
    script::IdMaker ids(environment);
    checker::CheckOptions options;
    // Both the check and the page counter below read this one pagination.
    options.pagination = std::make_shared<layout::Pagination const>(layout::paginate(document));
    // Declared outside the loop so that the count from the last pass is still there for the
    // counters.
    std::size_t issues = 0;
    for (auto _ : state)
        issues = checker::check(document, ids, options).size();
    state.counters["pages"] = static_cast<double>(options.pagination->pages.size());
    state.counters["blocks"] = static_cast<double>(document->blocks.size());
    state.counters["issues"] = static_cast<double>(issues);
}
BENCHMARK(check_165_pages)->Unit(benchmark::kMillisecond);

// The same, laying the pages out as well.
void check_165_pages_with_pagination(benchmark::State& state)
{
    auto const& document = long_script_with_faults();
    testing::FixedEnvironment environment;
    script::IdMaker ids(environment);
    for (auto _ : state)
        benchmark::DoNotOptimize(checker::check(document, ids));
}
BENCHMARK(check_165_pages_with_pagination)->Unit(benchmark::kMillisecond);

// On request only: checks afresh after every fix.
void fix_all_165_pages(benchmark::State& state)
{
    auto const& document = long_script_with_faults();
    testing::FixedEnvironment environment;
    script::IdMaker ids(environment);
    // Every pass starts from the same document, so the count of the last one stands for the run.
    std::size_t fixed = 0;
    for (auto _ : state)
        fixed = checker::fix_all(document, ids).fixed.size();
    state.counters["fixed"] = static_cast<double>(fixed);
}
// The number of iterations is fixed at three instead of being left to the library.
BENCHMARK(fix_all_165_pages)->Unit(benchmark::kMillisecond)->Iterations(3);

// Appends whole pieces only and never goes past the length: "we " stops at 99,999 characters, "A
// -- " reaches exactly 100,000. The piece must not be empty, since the text would then never grow
// and the loop never end.
std::string repeated(std::string_view piece, std::size_t length = 100'000)
{
    std::string out;
    while (out.size() + piece.size() <= length)
        out += piece;
    return out;
}

// Texts at the block limit shaped against backtracking patterns and nested scans.
void check_texts_at_the_length_limit(benchmark::State& state)
{
    int counter = 0;
    auto document = std::make_shared<script::Document>();
    // Several texts nearly satisfy a pattern and settle it only at the far end: a heading whose
    // time of day follows 99,000 spaces and dashes, two equal words 99,000 spaces apart, and a
    // repeated name with and without one odd letter at its end.
    document->blocks = {
        block(counter, BlockType::SceneHeading, "INT" + repeated(" ", 50'000) + repeated("-", 49'000) + " NIGHT"),
        block(counter, BlockType::SceneHeading, "INT. " + repeated("A -- ")),
        block(counter, BlockType::Action, repeated("we ")),
        block(counter, BlockType::Action, repeated("close ")),
        block(counter, BlockType::Action, "the " + repeated(" ", 99'000) + "the"),
        block(counter, BlockType::Action, repeated("lena ")),
        block(counter, BlockType::Character, repeated("LENA")),
        block(counter, BlockType::Character, repeated("LENA") + "X"),
        block(counter, BlockType::Parenthetical, "(" + repeated("Word ") + ".)"),
    };
    testing::FixedEnvironment environment;
    script::IdMaker ids(environment);
    checker::CheckOptions options;
    // Laid out once here, so the time shows the checker on these texts and not the layout.
    options.pagination = std::make_shared<layout::Pagination const>(layout::paginate(document));
    for (auto _ : state)
        benchmark::DoNotOptimize(checker::check(document, ids, options));
}
BENCHMARK(check_texts_at_the_length_limit)->Unit(benchmark::kMillisecond);

}
