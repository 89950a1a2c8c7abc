#include "support/fixed_environment.h"

#include <quillane/checker/check.h>
#include <quillane/layout/pagination.h>

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

namespace {

using namespace quillane;
using script::BlockType;

std::array<char const*, 6> const places { "KITCHEN", "STAIRWELL", "HARBOUR OFFICE", "CAR", "ROOFTOP", "DINER" };
std::array<char const*, 4> const names { "LENA", "THEO", "MARGUERITE", "DOC" };
std::array<char const*, 6> const actions {
    "Rain needles the window. LENA stands at the sink, a chipped mug in both hands, watching the street below.",
    "THEO bursts in, soaked, a paper bag clutched to his chest. He kicks the door shut behind him.",
    "A long beat. Somewhere below, a dog barks twice and stops. MARGUERITE and DOC wait on the stairs.",
    "She sets the mug down very carefully, as if it might go off. Then she turns. Her face gives nothing away.",
    "He empties the bag on the table: keys, a torn photograph, a harbour pass with someone else's name on it.",
    "Nobody moves.",
};
std::array<char const*, 6> const lines {
    "You said ten minutes.",
    "I said ten minutes if the bridge was open. The bridge was not open. Nothing in this city is ever open when "
    "you need it to be.",
    "Where did you get that?",
    "It matters to the man whose name is on it. It matters to me. And it is going to matter a great deal to "
    "whoever comes looking for it tonight, so yes, Theo, it matters.",
    "Fine. The harbour office. Third drawer down, under the tide tables.",
    "I let myself in. There's a difference. A small one, admittedly.",
};

script::BlockPtr block(int& counter, BlockType type, std::string text, std::optional<std::string> extension = {})
{
    auto out = std::make_shared<script::Block>();
    out->id = "b_" + std::to_string(++counter);
    out->type = type;
    out->text = std::move(text);
    out->extension = std::move(extension);
    return out;
}

// Realistic scenes with a fault every so often: a heading with a double hyphen, a lower-case
// extension, a parenthetical with a period, a "we see", a misspelt cue.
void add_scene(script::Blocks& blocks, int& counter, int scene)
{
    auto pick = [&](auto const& list, int offset) { return list[static_cast<std::size_t>(scene + offset) % list.size()]; };
    bool faulty = scene % 25 == 7;
    blocks.push_back(block(counter, BlockType::SceneHeading,
        std::string(scene % 3 ? "INT. " : "EXT. ") + pick(places, 0) + (faulty ? " -- NIGHT" : scene % 2 ? " - NIGHT" : " - DAY")));
    blocks.push_back(block(counter, BlockType::Action, (faulty ? "We see it. " : "") + std::string(pick(actions, 0))));
    blocks.push_back(block(counter, BlockType::Action, pick(actions, 3)));
    for (int exchange = 0; exchange < 4; ++exchange) {
        std::optional<std::string> extension;
        if (exchange == 2)
            extension = faulty ? "o.s." : "O.S.";
        std::string name = faulty && exchange == 3 ? "MARGERITE" : pick(names, exchange);
        blocks.push_back(block(counter, BlockType::Character, name, extension));
        if (exchange == 1)
            blocks.push_back(block(counter, BlockType::Parenthetical, faulty ? "(Not looking up.)" : "(not looking up)"));
        blocks.push_back(block(counter, BlockType::Dialogue, pick(lines, exchange * 3)));
    }
    blocks.push_back(block(counter, BlockType::Action, pick(actions, 5)));
    if (scene % 4 == 3)
        blocks.push_back(block(counter, BlockType::Transition, "CUT TO:"));
}

script::DocumentPtr script_of_165_pages()
{
    auto document = std::make_shared<script::Document>();
    document->id = "doc_bench";
    int counter = 0;
    int scene = 0;
    while (true) {
        for (int i = 0; i < 20; ++i)
            add_scene(document->blocks, counter, scene++);
        if (layout::paginate(document).pages.size() >= 165)
            return document;
    }
}

script::DocumentPtr const& long_script()
{
    static script::DocumentPtr const document = script_of_165_pages();
    return document;
}

// After a change, on the pagination the page view already made.
void check_165_pages(benchmark::State& state)
{
    auto const& document = long_script();
    testing::FixedEnvironment environment;
    script::IdMaker ids(environment);
    checker::CheckOptions options;
    options.pagination = std::make_shared<layout::Pagination const>(layout::paginate(document));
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
    auto const& document = long_script();
    testing::FixedEnvironment environment;
    script::IdMaker ids(environment);
    for (auto _ : state)
        benchmark::DoNotOptimize(checker::check(document, ids));
}
BENCHMARK(check_165_pages_with_pagination)->Unit(benchmark::kMillisecond);

// On request only: checks afresh after every fix.
void fix_all_165_pages(benchmark::State& state)
{
    auto const& document = long_script();
    testing::FixedEnvironment environment;
    script::IdMaker ids(environment);
    std::size_t fixed = 0;
    for (auto _ : state)
        fixed = checker::fix_all(document, ids).fixed.size();
    state.counters["fixed"] = static_cast<double>(fixed);
}
BENCHMARK(fix_all_165_pages)->Unit(benchmark::kMillisecond)->Iterations(3);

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
    options.pagination = std::make_shared<layout::Pagination const>(layout::paginate(document));
    for (auto _ : state)
        benchmark::DoNotOptimize(checker::check(document, ids, options));
}
BENCHMARK(check_texts_at_the_length_limit)->Unit(benchmark::kMillisecond);

}
