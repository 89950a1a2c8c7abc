/*
 * Aligns two lists of blocks line by line, and the words inside a rewritten line. Both levels turn
 * their items into ids and run common_pairs over them. plan_lines works only with positions:
 * common lines are fixed first, then plan_gap looks for rewrites in the stretches between them.
 * align_lines turns that plan into lines with text, word runs and word counts, calling diff_words
 * for each rewrite.
 */
#include "formats/line_plan.h"
#include "formats/sorted_common.h"

#include <quillane/formats/compare.h>
#include <quillane/text/code_point.h>
#include <quillane/text/letter_case.h>
#include <quillane/text/white_space_runs.h>

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace quillane::formats {

namespace {

using script::BlockPtr;

std::string line_text(script::Block const& block)
{
    if (!block.audio)
        return block.text;
    return block.text + '\n' + *block.audio;
}

// Runs of characters that are not white space, as the web's split at white space finds them.
std::vector<std::string_view> words_of(std::string_view text)
{
    // The words are views into the given text, which must outlive them.
    std::vector<std::string_view> words;
    std::size_t start = 0;
    bool in_word = false;
    for (std::size_t at = 0; at < text.size();) {
        auto point = text::decode_utf8(text, at);
        bool blank = text::is_white_space_character(point.value);
        if (blank && in_word)
            words.push_back(text.substr(start, at - start));
        else if (!blank && !in_word)
            start = at;
        in_word = !blank;
        at += point.byte_length;
    }
    // A word that runs to the end of the text meets no blank to close it.
    if (in_word)
        words.push_back(text.substr(start));
    return words;
}

// The longest common subsequence of two lists of ids, as the pairs of positions it keeps, walked
// from the start with ties advancing the old side. Nothing is common beyond the cell limit.
std::vector<std::pair<std::size_t, std::size_t>> common_pairs(std::vector<std::uint32_t> const& a,
    std::vector<std::uint32_t> const& b)
{
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    std::uint64_t const rows = a.size();
    std::uint64_t const columns = b.size();
    // The product is taken in 64 bits before the table is allocated, so the limit bounds the
    // memory used.
    if (rows == 0 || columns == 0 || rows * columns > max_alignment_cells)
        return pairs;
    // One spare row and column of zeros stand for the empty rests, so the fill and the walk can
    // read i + 1 and j + 1 without a bounds test.
    std::size_t const width = columns + 1;
    std::vector<std::uint32_t> length((rows + 1) * width, 0);
    auto at = [&](std::size_t i, std::size_t j) -> std::uint32_t& { return length[i * width + j]; };
    // Filled from the end, so each cell holds the common length of the rests starting at i and j.
    // That is what lets the walk below go forward.
    for (std::size_t i = rows; i-- > 0;) {
        for (std::size_t j = columns; j-- > 0;)
            at(i, j) = a[i] == b[j] ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
    }
    std::size_t i = 0;
    std::size_t j = 0;
    // For a = 1 2 3 and b = 2 1 3 the first step is a tie of 2 against 2, so the old side
    // advances; the pairs kept are (1,0) and (2,2).
    while (i < rows && j < columns) {
        if (a[i] == b[j])
            pairs.emplace_back(i++, j++);
        else if (at(i + 1, j) >= at(i, j + 1))
            ++i;
        else
            ++j;
    }
    return pairs;
}

// Gives equal strings equal numbers, counting up from 0. Ids can be compared only when they come
// from the same instance.
class Interner {
public:
    std::uint32_t id(std::string key) { return m_ids.try_emplace(std::move(key), static_cast<std::uint32_t>(m_ids.size())).first->second; }

private:
    std::unordered_map<std::string, std::uint32_t> m_ids;
};

std::vector<std::string> lower_word_set(std::string_view text)
{
    std::vector<std::string> words;
    for (auto word : words_of(text))
        words.push_back(text::to_lower(word));
    // unique drops only neighbouring repeats, so the sort must come first.
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    return words;
}

// Two texts are a rewrite of one another when the smaller word set keeps at least 40 % of its
// words in the other.
bool similar(std::vector<std::string> const& a, std::vector<std::string> const& b)
{
    // Two lines without words count as similar, one without words against one with words does not.
    // This also keeps the division below from meeting zero.
    if (a.empty() || b.empty())
        return a.empty() && b.empty();
    std::size_t common = sorted_common(a, b);
    // With sets of 5 and 12 words, 2 in common are enough (2 / 5 = 0.4); with sets of 3 and 12, 1
    // is not (0.33).
    return static_cast<double>(common) / static_cast<double>(std::min(a.size(), b.size())) >= 0.4;
}

// A block with its joined text and a word set built on first use, so lines matched as identical
// are never split. The block is not owned and must outlive this.
struct LineSide {
    script::Block const* block;
    std::string text;
    std::vector<std::string> words;
    bool words_ready = false;

    std::vector<std::string> const& word_set()
    {
        if (!words_ready) {
            words = lower_word_set(text);
            words_ready = true;
        }
        return words;
    }
};

constexpr std::size_t none = detail::PlannedLine::none;

// The blocks between two common lines: each old block takes as its rewrite the first new block from
// the pointer on of the same type with similar words; the new blocks it passes are added.
void plan_gap(std::vector<detail::PlannedLine>& plan, std::vector<LineSide>& old_lines, std::size_t old_begin,
    std::size_t old_end, std::vector<LineSide>& new_lines, std::size_t new_begin, std::size_t new_end)
{
    // The pointer only moves forward, which keeps both drafts in order. With old A B and new B'
    // A', A takes A', B' is passed and becomes added, and B finds nothing left and is cut.
    std::size_t pointer = new_begin;
    for (std::size_t i = old_begin; i < old_end; ++i) {
        std::size_t partner = new_end;
        for (std::size_t j = pointer; j < new_end; ++j) {
            if (new_lines[j].block->type == old_lines[i].block->type && similar(old_lines[i].word_set(), new_lines[j].word_set())) {
                partner = j;
                break;
            }
        }
        // new_end stands for no partner found. The pointer stays put, so later old blocks can
        // still take the new ones from there.
        if (partner == new_end) {
            plan.push_back({ ChangeMark::Cut, i, none });
            continue;
        }
        for (; pointer < partner; ++pointer)
            plan.push_back({ ChangeMark::Added, none, pointer });
        plan.push_back({ ChangeMark::Changed, i, partner });
        pointer = partner + 1;
    }
    for (; pointer < new_end; ++pointer)
        plan.push_back({ ChangeMark::Added, none, pointer });
}

std::vector<LineSide> sides(std::span<BlockPtr const> blocks)
{
    std::vector<LineSide> out;
    out.reserve(blocks.size());
    for (auto const& block : blocks)
        out.push_back({ block.get(), line_text(*block), {}, false });
    return out;
}

}

namespace detail {

// Plans how two lists of blocks line up, as positions into the spans. Each old block and each new
// block appears in exactly one step, and the steps keep the order of both sides.
std::vector<PlannedLine> plan_lines(std::span<BlockPtr const> old_blocks, std::span<BlockPtr const> new_blocks)
{
    std::vector<PlannedLine> plan;
    plan.reserve(std::max(old_blocks.size(), new_blocks.size()));
    // Beyond the cell limit a pair of huge scenes is all cut and all added, without looking for
    // rewrites block by block (which would cost as much as the table).
    if (static_cast<std::uint64_t>(old_blocks.size()) * new_blocks.size() > max_alignment_cells) {
        for (std::size_t i = 0; i < old_blocks.size(); ++i)
            plan.push_back({ ChangeMark::Cut, i, none });
        for (std::size_t j = 0; j < new_blocks.size(); ++j)
            plan.push_back({ ChangeMark::Added, none, j });
        return plan;
    }
    auto old_lines = sides(old_blocks);
    auto new_lines = sides(new_blocks);

    Interner interner;
    auto ids = [&](std::vector<LineSide> const& lines) {
        std::vector<std::uint32_t> out_ids;
        out_ids.reserve(lines.size());
        for (auto const& line : lines) {
            // The type is part of the key, so the same text as a different type of block is not
            // the same line. The zero character keeps type and text apart.
            std::string key(script::block_type_id(line.block->type));
            key += '\0';
            key += line.text;
            out_ids.push_back(interner.id(std::move(key)));
        }
        return out_ids;
    };
    // The two calls may run in either order. That alters the ids but not which are equal, and only
    // equality is used.
    auto pairs = common_pairs(ids(old_lines), ids(new_lines));

    std::size_t old_at = 0;
    std::size_t new_at = 0;
    for (auto [i, j] : pairs) {
        plan_gap(plan, old_lines, old_at, i, new_lines, new_at, j);
        plan.push_back({ ChangeMark::Same, i, j });
        old_at = i + 1;
        new_at = j + 1;
    }
    // The stretch after the last common line, or everything when there is none.
    plan_gap(plan, old_lines, old_at, old_lines.size(), new_lines, new_at, new_lines.size());
    return plan;
}

}

AlignedLines align_lines(std::span<BlockPtr const> old_blocks, std::span<BlockPtr const> new_blocks)
{
    AlignedLines out;
    auto plan = detail::plan_lines(old_blocks, new_blocks);
    out.lines.reserve(plan.size());
    for (auto const& step : plan) {
        switch (step.mark) {
        case ChangeMark::Same:
            // Type and text are equal on both sides here, so the old block serves for both and no
            // words are counted.
            out.lines.push_back({ ChangeMark::Same, old_blocks[step.old_index]->type, line_text(*old_blocks[step.old_index]), {} });
            break;
        case ChangeMark::Changed: {
            std::string old_text = line_text(*old_blocks[step.old_index]);
            // A changed line shows the new text; the old wording survives only in the cut runs.
            Line line { ChangeMark::Changed, new_blocks[step.new_index]->type, line_text(*new_blocks[step.new_index]), {} };
            // Lines that differ only in white space are still marked changed, yet yield at most
            // one Same run and add no words to the counts.
            line.runs = diff_words(old_text, line.text);
            for (auto const& run : line.runs) {
                if (run.mark == ChangeMark::Added)
                    out.words_added += text::count_words(run.text);
                else if (run.mark == ChangeMark::Cut)
                    out.words_cut += text::count_words(run.text);
            }
            out.lines.push_back(std::move(line));
            break;
        }
        case ChangeMark::Added:
        case ChangeMark::Cut: {
            auto const& block = step.mark == ChangeMark::Added ? *new_blocks[step.new_index] : *old_blocks[step.old_index];
            std::string text = line_text(block);
            (step.mark == ChangeMark::Added ? out.words_added : out.words_cut) += text::count_words(text);
            out.lines.push_back({ step.mark, block.type, std::move(text), {} });
            break;
        }
        }
    }
    return out;
}

// Words are compared exactly, case included, unlike the lowered sets that pick rewrites. "He walks
// slowly home" against "He runs home" gives Same "He", Cut "walks slowly", Added "runs", Same
// "home".
std::vector<WordRun> diff_words(std::string_view old_text, std::string_view new_text)
{
    auto old_words = words_of(old_text);
    auto new_words = words_of(new_text);
    // The keys are views into both texts, and one map serves both lists so that equal words share
    // an id.
    std::unordered_map<std::string_view, std::uint32_t> ids;
    auto id_list = [&](std::vector<std::string_view> const& words) {
        std::vector<std::uint32_t> out;
        out.reserve(words.size());
        for (auto word : words)
            out.push_back(ids.try_emplace(word, static_cast<std::uint32_t>(ids.size())).first->second);
        return out;
    };
    auto old_ids = id_list(old_words);
    auto new_ids = id_list(new_words);
    // Beyond the cell limit no pairs come back, and the result is one cut run followed by one
    // added run.
    auto pairs = common_pairs(old_ids, new_ids);

    std::vector<WordRun> runs;
    // Joins neighbouring words of one mark with a single space, so the original spacing is not
    // kept in the runs.
    auto add = [&](ChangeMark mark, std::string_view word) {
        if (!runs.empty() && runs.back().mark == mark) {
            runs.back().text += ' ';
            runs.back().text += word;
        } else {
            runs.push_back({ mark, std::string(word) });
        }
    };
    std::size_t old_at = 0;
    std::size_t new_at = 0;
    // Cuts go before additions, so a replaced phrase gives one run of each instead of alternating
    // words.
    auto gap = [&](std::size_t old_end, std::size_t new_end) {
        for (; old_at < old_end; ++old_at)
            add(ChangeMark::Cut, old_words[old_at]);
        for (; new_at < new_end; ++new_at)
            add(ChangeMark::Added, new_words[new_at]);
    };
    for (auto [i, j] : pairs) {
        gap(i, j);
        add(ChangeMark::Same, old_words[i]);
        old_at = i + 1;
        new_at = j + 1;
    }
    gap(old_words.size(), new_words.size());
    return runs;
}

}
