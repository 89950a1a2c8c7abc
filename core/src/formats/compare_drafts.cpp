/*
 * Compares two script documents scene by scene and returns one flat list of entries plus totals.
 * The blocks before the first heading are aligned first; then match_scenes pairs up the scenes,
 * each pair is aligned line by line, and a scene without a partner is listed whole as added or
 * cut. Entries follow the later draft's order, with cut scenes slotted in just before the next
 * matched scene. The totals are tallied last, from the finished entries.
 */
#include <quillane/formats/compare.h>
#include <quillane/formats/compare_messages.h>
#include <quillane/text/letter_case.h>
#include <quillane/text/white_space_runs.h>
#include <quillane/text/whitespace.h>

namespace quillane::formats {

namespace {

using script::BlockPtr;
using script::BlockType;

// The blocks before the first scene heading (all of them without one), and the blocks of every
// scene the comparison reads, as spans of the document's blocks.
std::span<BlockPtr const> opening_blocks(script::Blocks const& blocks)
{
    std::size_t end = 0;
    while (end < blocks.size() && blocks[end]->type != BlockType::SceneHeading)
        ++end;
    return { blocks.data(), end };
}

std::span<BlockPtr const> scene_blocks(script::Blocks const& blocks, DraftScene const& scene)
{
    // The heading itself is left out, as it is compared separately. A heading at 4 with end 9
    // gives the four blocks 5 to 8. The end must lie past the heading, or the unsigned count
    // wraps.
    return { blocks.data() + scene.heading_index + 1, scene.end - scene.heading_index - 1 };
}

std::string capitals(std::string_view heading)
{
    return text::to_upper(text::trim(heading));
}

// True for an empty list too, so two scenes that hold nothing but the same heading count as
// unchanged.
bool all_same(std::vector<Line> const& lines)
{
    for (auto const& line : lines) {
        if (line.mark != ChangeMark::Same)
            return false;
    }
    return true;
}

ComparisonEntry whole_scene(ChangeMark mark, script::Blocks const& blocks, DraftScene const& scene)
{
    ComparisonEntry entry;
    entry.mark = mark;
    entry.heading = capitals(blocks[scene.heading_index]->text);
    entry.number = scene.number;
    for (auto const& block : scene_blocks(blocks, scene)) {
        // Audio is joined to the text with a line break, as line_text does for aligned lines, so
        // both kinds of entry show a block alike.
        std::string text = block->audio ? block->text + '\n' + *block->audio : block->text;
        // Counted before the text is moved into the line below.
        std::size_t words = text::count_words(text);
        (mark == ChangeMark::Added ? entry.words_added : entry.words_cut) += words;
        entry.lines.push_back({ mark, block->type, std::move(text), {} });
    }
    return entry;
}

ComparisonEntry matched_scene(script::Blocks const& old_blocks, DraftScene const& old_scene, script::Blocks const& new_blocks,
    DraftScene const& new_scene)
{
    auto aligned = align_lines(scene_blocks(old_blocks, old_scene), scene_blocks(new_blocks, new_scene));
    ComparisonEntry entry;
    entry.heading = capitals(new_blocks[new_scene.heading_index]->text);
    // Both headings are trimmed and capitalised before the test, so a change of case or outer
    // blanks alone is no change of heading.
    std::string old_heading = capitals(old_blocks[old_scene.heading_index]->text);
    if (old_heading != entry.heading)
        entry.old_heading = std::move(old_heading);
    // Needs old_heading settled above and the lines not yet moved out below. A new heading is
    // enough to mark the scene changed even when every line is the same.
    entry.mark = entry.old_heading || !all_same(aligned.lines) ? ChangeMark::Changed : ChangeMark::Same;
    // The later draft's number wins; the earlier one fills in when the later has none.
    entry.number = new_scene.number ? new_scene.number : old_scene.number;
    entry.lines = std::move(aligned.lines);
    entry.words_added = aligned.words_added;
    entry.words_cut = aligned.words_cut;
    return entry;
}

}

// These words go out in the JSON and also serve as the keys of counts_json in compare_ops.cpp, so
// both must change together.
std::string_view mark_id(ChangeMark mark)
{
    switch (mark) {
    case ChangeMark::Same:
        return "same";
    case ChangeMark::Changed:
        return "changed";
    case ChangeMark::Added:
        return "added";
    case ChangeMark::Cut:
        return "cut";
    }
    return "same";
}

Comparison compare_drafts(script::Document const& earlier, script::Document const& later)
{
    auto const& old_blocks = earlier.blocks;
    auto const& new_blocks = later.blocks;
    auto old_scenes = draft_scenes(earlier, OmittedScenes::Leave);
    auto new_scenes = draft_scenes(later, OmittedScenes::Leave);

    Comparison comparison;
    auto opening = align_lines(opening_blocks(old_blocks), opening_blocks(new_blocks));
    bool no_scenes = old_scenes.empty() && new_scenes.empty();
    std::optional<std::size_t> opening_entry;
    // Without scenes on either side the opening is the whole script and is listed even when
    // nothing differs, so the result is not empty. With scenes it is listed only when it differs.
    if (no_scenes || !all_same(opening.lines)) {
        ComparisonEntry entry;
        entry.heading = std::string(no_scenes ? compare_messages::the_script : compare_messages::before_the_first_scene);
        // The mark is read before the lines are moved away.
        entry.mark = all_same(opening.lines) ? ChangeMark::Same : ChangeMark::Changed;
        entry.lines = std::move(opening.lines);
        entry.words_added = opening.words_added;
        entry.words_cut = opening.words_cut;
        if (!no_scenes)
            opening_entry = 0;
        comparison.entries.push_back(std::move(entry));
    }

    // The loop below needs pairs that rise on both sides. With old scenes A B C, new scenes A X C
    // and pairs (0,0) and (2,2), it lists A, X as added, B as cut, then C.
    auto pairs = match_scenes(old_scenes, new_scenes);
    std::size_t old_listed = 0;
    std::size_t pair_at = 0;
    for (std::size_t j = 0; j < new_scenes.size(); ++j) {
        if (pair_at < pairs.size() && pairs[pair_at].second == j) {
            std::size_t partner = pairs[pair_at++].first;
            for (; old_listed < partner; ++old_listed)
                comparison.entries.push_back(whole_scene(ChangeMark::Cut, old_blocks, old_scenes[old_listed]));
            comparison.entries.push_back(matched_scene(old_blocks, old_scenes[partner], new_blocks, new_scenes[j]));
            old_listed = partner + 1;
        } else {
            comparison.entries.push_back(whole_scene(ChangeMark::Added, new_blocks, new_scenes[j]));
        }
    }
    // Old scenes after the last matched one, or all of them when nothing matched.
    for (; old_listed < old_scenes.size(); ++old_listed)
        comparison.entries.push_back(whole_scene(ChangeMark::Cut, old_blocks, old_scenes[old_listed]));

    for (std::size_t i = 0; i < comparison.entries.size(); ++i) {
        auto const& entry = comparison.entries[i];
        comparison.words_added += entry.words_added;
        comparison.words_cut += entry.words_cut;
        // The opening adds its words to the totals but is not counted as a scene. An unset
        // opening_entry equals no index, so nothing is skipped then.
        if (opening_entry == i)
            continue;
        switch (entry.mark) {
        case ChangeMark::Same:
            ++comparison.same;
            break;
        case ChangeMark::Changed:
            ++comparison.changed;
            break;
        case ChangeMark::Added:
            ++comparison.added;
            break;
        case ChangeMark::Cut:
            ++comparison.cut;
            break;
        }
    }
    return comparison;
}

}
