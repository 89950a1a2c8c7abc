#pragma once

#include <quillane/script/document.h>

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Comparing two drafts of a script scene by scene, line by line and word by word.
namespace quillane::formats {

using Json = nlohmann::json;

enum class ChangeMark {
    Same,
    Changed,
    Added,
    Cut,
};

/// "same", "changed", "added" or "cut".
std::string_view mark_id(ChangeMark);

/// A run of neighbouring words with one mark (same, added or cut), joined by single blanks.
struct WordRun {
    ChangeMark mark = ChangeMark::Same;
    std::string text;
    bool operator==(WordRun const&) const = default;
};

/// One block in a comparison. Its text is the block's text, then a line feed and its audio when it
/// has audio; a changed line carries its word runs.
struct Line {
    ChangeMark mark = ChangeMark::Same;
    script::BlockType type = script::BlockType::Action;
    std::string text;
    std::vector<WordRun> runs;
    bool operator==(Line const&) const = default;
};

struct AlignedLines {
    std::vector<Line> lines;
    std::size_t words_added = 0;
    std::size_t words_cut = 0;
};

struct ComparisonEntry {
    ChangeMark mark = ChangeMark::Same;
    /// In capitals.
    std::string heading;
    /// In capitals; only when a matched scene's heading changed.
    std::optional<std::string> old_heading;
    std::optional<std::string> number;
    std::vector<Line> lines;
    std::size_t words_added = 0;
    std::size_t words_cut = 0;
};

struct Comparison {
    std::vector<ComparisonEntry> entries;
    std::size_t added = 0;
    std::size_t cut = 0;
    std::size_t changed = 0;
    std::size_t same = 0;
    std::size_t words_added = 0;
    std::size_t words_cut = 0;
};

/// Line and word alignment give up beyond this many cells of their table: nothing is common.
inline constexpr std::uint64_t max_alignment_cells = 400'000;
/// Scene matching gives up beyond this many pairs of scenes (2,000 by 2,000): no scene is matched.
inline constexpr std::uint64_t max_scene_pairs = 4'000'000;
/// …or when comparing every pair would read more words than this.
inline constexpr std::uint64_t max_scene_pair_words = 200'000'000;
/// Scenes are matched only from this similarity on.
inline constexpr double min_scene_similarity = 0.35;

/// Lower case, every run of characters that are not letters or digits (of any alphabet) one blank,
/// the ends trimmed. Combining marks belong to the letter they follow.
///
/// **Example**
///     normalise_text("INT. CAFÉ – DAY");  // "int café day"
std::string normalise_text(std::string_view);

/// One scene of a draft: its heading and the blocks up to the next heading, with the texts that
/// scene matching compares.
struct DraftScene {
    std::string id;
    /// Where the heading is in the document's blocks.
    std::size_t heading_index = 0;
    /// The blocks after the heading, [heading_index + 1, end).
    std::size_t end = 0;
    std::optional<std::string> number;
    bool omitted = false;
    /// The heading and the body, normalised.
    std::string heading;
    std::string body;
    /// The heading's words, and the body's words longer than two characters, each sorted, once.
    std::vector<std::string> heading_words;
    std::vector<std::string> body_words;
};

enum class OmittedScenes {
    Leave,
    Keep,
};

/// The scenes of a document in order; omitted scenes and their blocks are left out unless kept.
std::vector<DraftScene> draft_scenes(script::Document const&, OmittedScenes);

/// Scene similarity: 0.4 × the heading score + 0.6 × the body score, plus 0.25 for equal numbers.
double scene_similarity(DraftScene const&, DraftScene const&);

/// The matched pairs (old position, new position) in order: no two cross, each scores at least
/// 0.35, their total similarity is the largest possible, ties favouring skipping an old scene.
/// Nothing is matched beyond the size limits above.
std::vector<std::pair<std::size_t, std::size_t>> match_scenes(std::span<DraftScene const> old_scenes,
    std::span<DraftScene const> new_scenes);

/// The lines of two block lists: common ones "same", rewrites "changed" with word runs, the rest
/// "cut" or "added", with the words added and cut.
AlignedLines align_lines(std::span<script::BlockPtr const> old_blocks, std::span<script::BlockPtr const> new_blocks);

/// The word runs that turn one text into the other.
///
/// **Example**
///     diff_words("a red car", "a blue car");  // same "a", cut "red", added "blue", same "car"
std::vector<WordRun> diff_words(std::string_view old_text, std::string_view new_text);

/// Two drafts compared scene by scene, the earlier first.
Comparison compare_drafts(script::Document const& earlier, script::Document const& later);

/// The comparison as the interface and `quillane compare --json` read it: `entries` (each with
/// `mark`, `heading`, `oldHeading`, `number`, `lines`, `wordsAdded`, `wordsCut`) and the counts.
nlohmann::json comparison_json(Comparison const&);

}
