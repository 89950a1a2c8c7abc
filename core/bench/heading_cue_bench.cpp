/*
 * Times the heading and cue parsers on four strings of exactly 100,000 bytes. The strings are
 * built before main starts and never change, so each loop measures parsing alone. Two go to
 * parse_heading and two to parse_cue, and each benchmark reports bytes per second.
 */
#include <quillane/script/character_cue.h>
#include <quillane/script/scene_heading.h>

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The longest texts a block may hold, shaped to hurt a backtracking matcher: a prefix followed by
// nothing but blanks, and a cue whose groups never close.

std::string const long_blank_heading = "INT" + std::string(99'997, ' ');
// Six bytes of heading and then 49,997 separators of two bytes come to 100,000. The test looks one
// separator ahead so that the text cannot pass the limit.
std::string const long_separator_heading = [] {
    std::string text = "EXT. A";
    while (text.size() + 2 <= 100'000)
        text += " -";
    return text;
}();
// Each parenthesis could start a group, so a matcher that tried them all to the end would take
// quadratic time.
std::string const long_open_cue = "LENA " + std::string(99'995, '(');
// One group is opened here and filled with blanks, so the search for its close runs to the end of
// the text.
std::string const long_unclosed_cue = "LENA (" + std::string(99'994, ' ');

void parse_heading_of_blanks(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(quillane::script::parse_heading(long_blank_heading));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * long_blank_heading.size()));
}
BENCHMARK(parse_heading_of_blanks)->Unit(benchmark::kMicrosecond);

void parse_heading_of_separators(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(quillane::script::parse_heading(long_separator_heading));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * long_separator_heading.size()));
}
BENCHMARK(parse_heading_of_separators)->Unit(benchmark::kMicrosecond);

void parse_cue_of_open_parentheses(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(quillane::script::parse_cue(long_open_cue));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * long_open_cue.size()));
}
BENCHMARK(parse_cue_of_open_parentheses)->Unit(benchmark::kMicrosecond);

void parse_cue_of_unclosed_group(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(quillane::script::parse_cue(long_unclosed_cue));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * long_unclosed_cue.size()));
}
BENCHMARK(parse_cue_of_unclosed_group)->Unit(benchmark::kMicrosecond);

}
