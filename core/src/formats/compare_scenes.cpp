/*
 * Cuts a script's blocks into scenes, reduces each scene to normalised text and word sets, and
 * pairs the scenes of two drafts by how alike they are. The scenes come from draft_scenes;
 * match_scenes then numbers their words through one map shared by both drafts, scores every old
 * scene against every new one, and picks the set of pairs with the largest total in which no two
 * pairs cross. An empty side, or more work than the limits allow, gives no pairs at all.
 */
#include "formats/sorted_common.h"

#include <quillane/formats/compare.h>
#include <quillane/text/character_class.h>
#include <quillane/text/code_point.h>
#include <quillane/text/whitespace.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_map>

namespace quillane::formats {

namespace {

using script::BlockType;

// Marks count, so a combining accent stays inside its word instead of splitting it.
bool is_word_character(char32_t value)
{
    return text::is_letter(value) || text::is_digit(value) || text::is_mark(value);
}

// A code point above U+FFFF takes a surrogate pair and counts as two, so the minimum length in
// word_set is in UTF-16 units, not bytes or letters.
std::size_t utf16_units(std::string_view utf8)
{
    std::size_t units = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        auto point = text::decode_utf8(utf8, at);
        units += point.value > 0xFFFF ? 2 : 1;
        at += point.byte_length;
    }
    return units;
}

// Words of a normalised text (split at its single blanks), sorted and without repeats.
std::vector<std::string> word_set(std::string_view normalised, std::size_t min_utf16_length)
{
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start < normalised.size()) {
        std::size_t end = normalised.find(' ', start);
        if (end == std::string_view::npos)
            end = normalised.size();
        std::string_view word = normalised.substr(start, end - start);
        if (!word.empty() && utf16_units(word) >= min_utf16_length)
            words.emplace_back(word);
        start = end + 1;
    }
    // Sorting comes first because std::unique drops only neighbouring repeats.
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    return words;
}

// Shared words divided by the words of both sets together: sets of 4 and 3 words with 2 in common
// give 2 / (4 + 3 - 2) = 0.4. The sets must hold no repeats, or the divisor is wrong. Two empty
// sets count as equal, which also avoids 0 / 0.
template<typename Sorted>
double jaccard(Sorted const& a, Sorted const& b)
{
    if (a.empty() && b.empty())
        return 1;
    std::size_t common = sorted_common(a, b);
    return static_cast<double>(common) / static_cast<double>(a.size() + b.size() - common);
}

// A number that is blank after trimming counts as none, so two blank numbers don't earn the bonus
// in similarity.
std::optional<std::string> scene_number(script::Block const& heading)
{
    if (!heading.scene_number)
        return std::nullopt;
    std::string number = text::trim(*heading.scene_number);
    if (number.empty())
        return std::nullopt;
    return number;
}

DraftScene make_scene(script::Blocks const& blocks, std::size_t heading_index, std::size_t end)
{
    auto const& heading = *blocks[heading_index];
    DraftScene scene;
    scene.id = heading.id;
    scene.heading_index = heading_index;
    scene.end = end;
    scene.number = scene_number(heading);
    scene.omitted = heading.omitted == true;
    scene.heading = normalise_text(heading.text);
    std::string body;
    for (std::size_t i = heading_index + 1; i < end; ++i) {
        // The blanks keep the last word of one text from joining the first of the next;
        // normalise_text folds any surplus.
        if (i > heading_index + 1)
            body += ' ';
        body += blocks[i]->text;
        body += ' ';
        if (blocks[i]->audio)
            body += *blocks[i]->audio;
    }
    scene.body = normalise_text(body);
    // Headings keep even one-letter words, while the body leaves out words under three units, such
    // as "to" or "he". Both texts must be normalised by now, as word_set splits only at blanks.
    scene.heading_words = word_set(scene.heading, 1);
    scene.body_words = word_set(scene.body, 3);
    return scene;
}

// Similarities are kept as whole numbers (1 = 1/50,000): the table of a 2,000 by 2,000 match then
// fits in 8 MB, sums add up exactly, and ties stay ties.
using Score = std::uint16_t;
// The highest similarity is 0.4 + 0.6 + 0.25 = 1.25, stored as 62,500. That stays below
// not_allowed (65,535); larger weights or a larger scale must keep it so.
constexpr double score_scale = 50'000;
constexpr Score not_allowed = std::numeric_limits<Score>::max();

using WordIds = std::vector<std::uint32_t>;

struct SceneWords {
    WordIds heading;
    WordIds body;
};

// Both sides of a comparison must pass the same map, or equal words get different numbers. The
// map's keys are views into the scenes' own words, so the scenes must stay in place while the map
// is in use.
std::vector<SceneWords> word_ids(std::span<DraftScene const> scenes, std::unordered_map<std::string_view, std::uint32_t>& ids)
{
    auto intern = [&](std::vector<std::string> const& words) {
        WordIds out;
        out.reserve(words.size());
        for (auto const& word : words)
            out.push_back(ids.try_emplace(word, static_cast<std::uint32_t>(ids.size())).first->second);
        // Numbers follow first appearance, not the alphabet, so the sorted words have to be sorted
        // again as numbers.
        std::sort(out.begin(), out.end());
        return out;
    };
    std::vector<SceneWords> out;
    out.reserve(scenes.size());
    for (auto const& scene : scenes)
        out.push_back({ intern(scene.heading_words), intern(scene.body_words) });
    return out;
}

// Equal headings with half of the body words shared give 0.4 + 0.6 * 0.5 = 0.7, and 0.95 if the
// scene numbers match too. The result can therefore pass 1.
double similarity(DraftScene const& a, SceneWords const& a_words, DraftScene const& b, SceneWords const& b_words)
{
    double heading = a.heading == b.heading ? 1.0 : jaccard(a_words.heading, b_words.heading);
    double body = jaccard(a_words.body, b_words.body);
    double score = 0.4 * heading + 0.6 * body;
    if (a.number && b.number && *a.number == *b.number)
        score += 0.25;
    return score;
}

std::uint64_t body_word_count(std::span<DraftScene const> scenes)
{
    std::uint64_t count = 0;
    for (auto const& scene : scenes)
        count += scene.body_words.size() + scene.heading_words.size();
    return count;
}

}

// Lower-cases word characters and turns any run of others, invalid bytes included, into one blank:
// "INT. HOUSE - DAY" becomes "int house day".
std::string normalise_text(std::string_view input)
{
    std::string out;
    out.reserve(input.size());
    bool gap = false;
    for (std::size_t at = 0; at < input.size();) {
        auto point = text::decode_utf8(input, at);
        at += point.byte_length;
        if (!point.valid || !is_word_character(point.value)) {
            gap = true;
            continue;
        }
        // The blank is written only once another word character turns up, so none stands at either
        // end.
        if (gap && !out.empty())
            out += ' ';
        gap = false;
        text::append_utf8(out, text::simple_lower(point.value));
    }
    return out;
}

// Blocks before the first heading belong to no scene. Leaving out an omitted scene drops its body
// as well, rather than adding it to the scene before.
std::vector<DraftScene> draft_scenes(script::Document const& document, OmittedScenes omitted)
{
    auto const& blocks = document.blocks;
    std::vector<DraftScene> scenes;
    std::size_t at = 0;
    while (at < blocks.size() && blocks[at]->type != BlockType::SceneHeading)
        ++at;
    while (at < blocks.size()) {
        std::size_t end = at + 1;
        while (end < blocks.size() && blocks[end]->type != BlockType::SceneHeading)
            ++end;
        if (omitted == OmittedScenes::Keep || blocks[at]->omitted != true)
            scenes.push_back(make_scene(blocks, at, end));
        at = end;
    }
    return scenes;
}

double scene_similarity(DraftScene const& a, DraftScene const& b)
{
    std::unordered_map<std::string_view, std::uint32_t> ids;
    auto a_words = word_ids({ &a, 1 }, ids);
    auto b_words = word_ids({ &b, 1 }, ids);
    return similarity(a, a_words[0], b, b_words[0]);
}

// Returns pairs of old and new index, both rising from pair to pair, so a scene that moved past
// another matched scene can't be paired along with it.
std::vector<std::pair<std::size_t, std::size_t>> match_scenes(std::span<DraftScene const> old_scenes,
    std::span<DraftScene const> new_scenes)
{
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    std::uint64_t const rows = old_scenes.size();
    std::uint64_t const columns = new_scenes.size();
    if (rows == 0 || columns == 0 || rows * columns > max_scene_pairs)
        return pairs;
    // Each old word set is read once per new scene and the other way round, hence the crossed
    // factors. Both limits are tested before the tables are allocated.
    if (columns * body_word_count(old_scenes) + rows * body_word_count(new_scenes) > max_scene_pair_words)
        return pairs;

    std::unordered_map<std::string_view, std::uint32_t> ids;
    auto old_words = word_ids(old_scenes, ids);
    auto new_words = word_ids(new_scenes, ids);

    std::vector<Score> scores(rows * columns);
    for (std::size_t i = 0; i < rows; ++i) {
        for (std::size_t j = 0; j < columns; ++j) {
            double value = similarity(old_scenes[i], old_words[i], new_scenes[j], new_words[j]);
            // The cast cuts off decimals, so adding 0.5 rounds to the nearest whole score.
            scores[i * columns + j] = value >= min_scene_similarity ? static_cast<Score>(value * score_scale + 0.5) : not_allowed;
        }
    }

    // best[i][j]: the largest total of the old scenes from i on with the new scenes from j on.
    std::size_t const width = columns + 1;
    // The extra row and column of zeros stand for "no scenes left" and let the loops read i + 1
    // and j + 1 without a bounds check.
    std::vector<std::uint32_t> best((rows + 1) * width, 0);
    auto at = [&](std::size_t i, std::size_t j) -> std::uint32_t& { return best[i * width + j]; };
    // Runs backwards because each cell needs the ones below, to the right and diagonally between.
    for (std::size_t i = rows; i-- > 0;) {
        for (std::size_t j = columns; j-- > 0;) {
            std::uint32_t value = std::max(at(i + 1, j), at(i, j + 1));
            Score score = scores[i * columns + j];
            if (score != not_allowed)
                value = std::max(value, score + at(i + 1, j + 1));
            at(i, j) = value;
        }
    }

    std::size_t i = 0;
    std::size_t j = 0;
    while (i < rows && j < columns) {
        Score score = scores[i * columns + j];
        // Takes a pair only if it still reaches the best total; whole numbers make the equality
        // exact. With one old scene scoring 30,000 and 45,000 against two new ones, best is
        // 45,000: the first pair falls short, j moves on, and the second is taken. When skipping
        // either side is equally good, the old scene is skipped.
        if (score != not_allowed && score + at(i + 1, j + 1) == at(i, j)) {
            pairs.emplace_back(i++, j++);
        } else if (at(i + 1, j) >= at(i, j + 1)) {
            ++i;
        } else {
            ++j;
        }
    }
    return pairs;
}

}
