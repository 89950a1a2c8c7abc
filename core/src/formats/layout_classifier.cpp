#include "layout_patterns.h"

#include <quillane/formats/layout_reader.h>
#include <quillane/script/block.h>
#include <quillane/script/character_cue.h>
#include <quillane/script/new_document.h>
#include <quillane/text/letter_case.h>
#include <quillane/text/utf16.h>
#include <quillane/text/whitespace.h>

#include <cmath>
#include <map>

namespace quillane::formats {

namespace {

namespace lp = layout_patterns;
using script::BlockType;

constexpr std::size_t max_cue_length = 50;

// No-break spaces and tabs as spaces, one space between words, revision asterisks gone.
std::string clean_text(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    bool in_space = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        bool space = text[at] == ' ' || text[at] == '\t';
        if (!space && text.substr(at).starts_with("\xC2\xA0")) {
            space = true;
            ++at;
        }
        if (space) {
            if (!in_space)
                out += ' ';
            in_space = true;
        } else {
            out += text[at];
            in_space = false;
        }
    }
    std::string trimmed = text::trim(out);
    std::size_t stars = trimmed.size();
    while (stars > 0 && trimmed[stars - 1] == '*')
        --stars;
    if (stars < trimmed.size() && stars > 0 && lp::is_ascii_space(trimmed[stars - 1]))
        trimmed = text::trim(std::string_view(trimmed).substr(0, stars));
    return trimmed;
}

struct CleanLine {
    LayoutLine const* source;
    std::string text;
    bool gap_before;
};

std::optional<double> most_common_tenth(std::vector<double> const& indents)
{
    std::map<long, std::size_t> counts;
    for (double indent : indents) {
        if (std::isfinite(indent))
            ++counts[std::lround(indent * 10)];
    }
    std::optional<long> best;
    std::size_t best_count = 0;
    for (auto const& [tenths, count] : counts) {
        if (count > best_count) {
            best = tenths;
            best_count = count;
        }
    }
    if (!best)
        return std::nullopt;
    return static_cast<double>(*best) / 10;
}

constexpr double speech_only_indent = 2;
constexpr double dialogue_step = 1;

// Where a heading's own text starts: past a scene number printed in the margin before it.
double heading_indent(LayoutLine const& line)
{
    if (line.cells.size() >= 2 && lp::is_scene_number(line.cells[0].text))
        return line.cells[1].x;
    return line.indent;
}

// The action margin. Scene headings stand at it by definition, so their most common indent decides
// when there are any: in a script heavy with dialogue, more lines stand at the dialogue's indent
// than at the action's, and taking the most common indent of all lines would read every cue as
// action. Without headings, the most common indent of all lines that are neither centred nor
// flush right, to a tenth of an inch (the smaller wins a tie; 0 when there are none), unless that
// lies two inches in or more.
double action_margin(std::span<CleanLine const> lines)
{
    std::vector<double> headings;
    std::vector<double> all;
    for (CleanLine const& line : lines) {
        if (line.source->centered || line.source->right)
            continue;
        all.push_back(line.source->indent);
        if (lp::starts_with_heading(line.text))
            headings.push_back(heading_indent(*line.source));
    }
    if (auto margin = most_common_tenth(headings))
        return *margin;
    double common = most_common_tenth(all).value_or(0);
    // Action stands nearer the edge than two inches; a page of speeches alone (a scene's last page,
    // a side) has the dialogue's indent most often, an inch right of the action's.
    return common >= speech_only_indent ? common - dialogue_step : common;
}

bool in_range(double value, double from, double below)
{
    return value >= from && value < below;
}

bool is_speech(std::optional<BlockType> previous)
{
    return previous == BlockType::Character || previous == BlockType::Dialogue || previous == BlockType::Parenthetical;
}

BlockType classify(CleanLine const& line, double relative, std::optional<BlockType> previous)
{
    LayoutLine const& source = *line.source;
    std::string_view text = line.text;
    if (source.style) {
        if (auto styled = style_to_block_type(*source.style))
            return *styled;
    }
    bool capitals = lp::in_capitals(text);
    bool speech = is_speech(previous);
    if (lp::starts_with_heading(text) && relative < 0.6)
        return BlockType::SceneHeading;
    if (capitals && lp::is_transition(text) && (relative > 2.5 || source.right || text.ends_with("TO:")))
        return BlockType::Transition;
    if (capitals && source.right)
        return BlockType::Transition;
    if (lp::is_act_break(text) && (source.centered || relative > 1))
        return BlockType::ActBreak;
    if (source.centered && speech && in_range(relative, 0.6, 2)
        && !(previous == BlockType::Dialogue && line.gap_before))
        return BlockType::Dialogue;
    if (source.centered && !source.right)
        return BlockType::Centered;
    if (in_range(relative, 1.6, 3.6) && capitals && text::utf16_length(text) <= max_cue_length)
        return BlockType::Character;
    if (text.starts_with('(') && in_range(relative, 1.1, 2.6) && speech)
        return BlockType::Parenthetical;
    if (in_range(relative, 0.6, 2) && speech)
        return BlockType::Dialogue;
    return BlockType::Action;
}

bool joins_previous(BlockType type, script::Block const& previous)
{
    if (type != previous.type)
        return false;
    if (type == BlockType::Action || type == BlockType::Dialogue || type == BlockType::Lyric)
        return true;
    return type == BlockType::Parenthetical && !previous.text.ends_with(')');
}

script::Block make_block(script::IdMaker& ids, BlockType type, std::string_view text)
{
    if (type == BlockType::SceneHeading) {
        auto numbered = lp::numbered_heading(text);
        // A "number" longer than a scene number may be is part of the heading.
        if (numbered && text::utf16_length(numbered->number) <= script::block_limits::scene_number) {
            script::Block block = script::new_block(ids, type, text::to_upper(numbered->heading));
            block.scene_number = numbered->number;
            return block;
        }
        return script::new_block(ids, type, text::to_upper(text));
    }
    if (type == BlockType::Character) {
        script::CueLine cue = script::parse_cue(text);
        script::Block block = script::new_block(ids, type, cue.name);
        if (cue.extension && text::utf16_length(*cue.extension) <= script::block_limits::extension)
            block.extension = cue.extension;
        return block;
    }
    return script::new_block(ids, type, std::string(text));
}

}

script::DocumentPtr classify_layout(std::span<LayoutLine const> input, script::FormatId format, script::IdMaker& ids)
{
    LayoutLines kept = drop_running_lines(LayoutLines(input.begin(), input.end()));

    // Cleaned lines without blanks and page furniture; what they dropped passes its gap on.
    std::vector<CleanLine> lines;
    LayoutLines shown;
    bool pending_gap = false;
    for (LayoutLine const& line : kept) {
        std::string text = clean_text(line.text);
        bool gap = line.gap_before || pending_gap;
        if (text.empty() || lp::is_page_furniture(text)) {
            pending_gap = gap;
            continue;
        }
        pending_gap = false;
        lines.push_back(CleanLine { nullptr, std::move(text), gap });
        LayoutLine copy = line;
        copy.text = lines.back().text;
        copy.gap_before = gap;
        shown.push_back(std::move(copy));
    }
    for (std::size_t i = 0; i < lines.size(); ++i)
        lines[i].source = &shown[i];

    LayoutTitle title = read_title_from_layout(shown);
    std::span<CleanLine const> script_lines = std::span<CleanLine const>(lines).subspan(std::min(title.script_start, lines.size()));
    double margin = action_margin(script_lines);

    std::vector<script::Block> blocks;
    std::optional<int> previous_page;
    bool has_previous_line = false;
    std::optional<std::string> last_cue;
    for (CleanLine const& line : script_lines) {
        LayoutLine const& source = *line.source;
        std::optional<BlockType> previous;
        if (!blocks.empty())
            previous = blocks.back().type;
        BlockType type = classify(line, source.indent - margin, previous);
        bool same_page = has_previous_line && source.page == previous_page;

        // A speech broken over a page repeats its cue with (CONT'D) on the next page.
        if (type == BlockType::Character && previous == BlockType::Dialogue && has_previous_line && !same_page
            && last_cue && script::parse_cue(line.text).name == *last_cue
            && lp::contains_ignoring_case(line.text, "CONT")) {
            previous_page = source.page;
            continue;
        }
        has_previous_line = true;
        previous_page = source.page;

        if (!line.gap_before && same_page && !blocks.empty() && joins_previous(type, blocks.back())) {
            std::string& text = blocks.back().text;
            if (!text.ends_with('-'))
                text += ' ';
            text += line.text;
            continue;
        }
        blocks.push_back(make_block(ids, type, line.text));
        if (type == BlockType::Character)
            last_cue = blocks.back().text;
    }

    script::Blocks shared;
    shared.reserve(blocks.size() + 1);
    for (script::Block& block : blocks)
        shared.push_back(std::make_shared<script::Block const>(std::move(block)));
    if (shared.empty())
        shared.push_back(std::make_shared<script::Block const>(script::new_block(ids, BlockType::SceneHeading)));
    return script::new_document(ids, format, std::move(shared), std::move(title.title_page));
}

}
