/*
 * Checks rules that depend on the script's format: act breaks, overall length, quotes in prose
 * paragraphs, and the timing and columns of audio/video rows. Some checks look at the whole
 * document and report on it once, while others go block by block. The row checks treat the block's
 * text as the video column and its optional audio as the other. Label mending works line by line
 * on the audio, then joins the lines again into a complete new value for the fix.
 */
#include "rule_support.h"

#include <quillane/checker/messages.h>
#include <quillane/layout/running_time.h>
#include <quillane/text/letter_case.h>
#include <quillane/text/lines.h>
#include <quillane/text/white_space_runs.h>
#include <quillane/text/whitespace.h>

#include <cmath>

namespace quillane::checker {

namespace {

using script::BlockType;

// Counts occurrences that don't overlap, resuming after each match. The mark must not be empty, or
// the search would never move on.
std::size_t count_of(std::string_view text, std::string_view mark)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(mark); at != std::string_view::npos; at = text.find(mark, at + mark.size()))
        ++count;
    return count;
}

std::string join_lines(std::vector<std::string> const& lines)
{
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The newline goes between lines only, so no list gains one at its end, and an empty list
        // gives an empty text.
        if (i > 0)
            out += '\n';
        out += lines[i];
    }
    return out;
}

// One of the words at the start of the line, ignoring ASCII case, standing whole: its end.
std::optional<std::size_t> starting_word(std::string_view line, std::size_t at, std::initializer_list<std::string_view> words)
{
    for (std::string_view word : words) {
        if (!matches_at(line, at, word))
            continue;
        std::size_t end = at + word.size();
        // Only a word that ends in a letter can run on: "sfx" is refused in "sfxs", while "v.o."
        // ends in a period and needs no such test.
        if (is_ascii_letter(word.back()) && end < line.size() && is_word_byte(line[end]))
            continue;
        return end;
    }
    return std::nullopt;
}

// `words` are the spellings to look for in any ASCII case. `standard` must end in one blank,
// because standard_label cuts off its last character to get the form that already counts as right.
struct AudioLabel {
    std::initializer_list<std::string_view> words;
    std::string_view standard;
};

// The line with its label in the standard form, or none when it has no label to mend.
std::optional<std::string> standard_label(std::string_view line)
{
    static AudioLabel const labels[] = {
        { { "sfx" }, "SFX: " },
        { { "music" }, "MUSIC: " },
        { { "announcer", "anncr", "v.o.", "vo" }, "ANNCR (V.O.): " },
    };
    for (AudioLabel const& label : labels) {
        auto end = starting_word(line, 0, label.words);
        if (!end)
            continue;
        // Compared without the final blank and with case, so a line holding just "SFX:" is left
        // alone, while "sfx:" is mended.
        std::string_view written = label.standard.substr(0, label.standard.size() - 1);
        if (line.starts_with(written))
            return std::nullopt;
        // For "music : soft piano" the word ends at 5, the colon is found at 6 and the text goes
        // on at 8, giving "MUSIC: soft piano". The colon may be missing: "vo hello" becomes "ANNCR
        // (V.O.): hello".
        std::size_t at = skip_blanks(line, *end);
        // "anncr (v.o.):" written in small letters: its "(v.o.)" is the one the standard label holds.
        if (label.standard.starts_with("ANNCR")) {
            // Without this step "anncr (vo): Hi" would keep its own mark after the label; here it
            // is passed over and the result is "ANNCR (V.O.): Hi".
            if (auto voice = starting_word(line, at, { "(v.o.)", "(vo)" }))
                at = skip_blanks(line, *voice);
        }
        if (at < line.size() && line[at] == ':')
            at = skip_blanks(line, at + 1);
        return std::string(label.standard) + std::string(line.substr(at));
    }
    return std::nullopt;
}

bool is_on_screen_text(std::string_view line)
{
    std::size_t at = skip_blanks(line, 0);
    for (std::string_view word : { "SUPER", "GFX", "TITLE" }) {
        // The comparison respects case, so only capitals count as a cue. "SUPER: SALE" qualifies,
        // but "SUPERB" doesn't, since a letter follows the word.
        if (line.substr(at).starts_with(word) && !letter_or_digit_at(line, at + word.size()))
            return true;
    }
    return false;
}

}

void check_act_structure(CheckContext& context, Issues& issues)
{
    script::Blocks const& blocks = context.blocks();
    // An empty script stops here too, because the issue below is tied to the first block.
    if (!script::format_id_text(context.document().format).starts_with("tv-") || blocks.empty())
        return;
    for (script::BlockPtr const& block : blocks) {
        // One act break anywhere is enough to satisfy the rule.
        if (block->type == BlockType::ActBreak)
            return;
    }
    script::Block act;
    act.id = context.ids().make("b");
    act.type = BlockType::ActBreak;
    act.text = std::string(messages::act_one);
    // The issue points at the first block, but the insert carries no block id.
    issues.push_back(block_issue(rule_ids::act_structure, Severity::Suggestion, std::string(messages::no_act_breaks),
        *blocks.front(),
        { Fix { std::string(messages::insert_act_one),
            { script::BlockInsert { std::nullopt, std::make_shared<script::Block const>(std::move(act)) } }, false } }));
}

void check_length(CheckContext& context, Issues& issues)
{
    auto const& usual = context.format().length;
    if (!usual)
        return;
    long long length = 0;
    // Pages come from the pagination; for any other unit the words of all blocks are added up,
    // whatever their type.
    if (usual->unit == "pages") {
        length = static_cast<long long>(context.pagination().pages.size());
    } else {
        for (script::BlockPtr const& block : context.blocks())
            length += static_cast<long long>(text::count_words(block->text));
    }
    // Only the upper limit raises an issue; the lower one serves the message.
    if (length > usual->max) {
        issues.push_back(document_issue(rule_ids::length, Severity::Suggestion,
            messages::too_long_for_format(length, usual->unit, text::to_lower(context.format().name), usual->min, usual->max)));
    }
}

void check_unbalanced_quotes(CheckContext& context, Issues& issues)
{
    for (script::BlockPtr const& block : context.blocks()) {
        if (block->type != BlockType::Paragraph)
            continue;
        std::string_view text = block->text;
        // A straight quote looks the same opening and closing, so only an odd count shows a gap.
        // Curly quotes are told apart: two opening and one closing are reported even if the
        // straight ones pair up.
        if (count_of(text, "\"") % 2 == 1 || count_of(text, "\u201C") != count_of(text, "\u201D"))
            issues.push_back(block_issue(rule_ids::unbalanced_quotes, Severity::Warning, std::string(messages::unbalanced_quotes), *block));
    }
}

void check_runtime(CheckContext& context, Issues& issues)
{
    auto const& spot = context.document().spot;
    // Written as a negated comparison so that a length that isn't a number is refused along with
    // zero and negative ones.
    if (!spot || !(spot->length > 0))
        return;
    layout::Timing timing = layout::timing(context.document());
    double length = spot->length;
    if (timing.total > length) {
        int words = 0;
        for (auto const& row : timing.rows)
            words += layout::spoken_words(row.row->audio.value_or(""));
        // The overrun in seconds is taken at 2.5 to the second and rounded up: 31 seconds against
        // 30 gives 2.5, so 3.
        auto cut = static_cast<long long>(std::ceil((timing.total - length) * 2.5));
        issues.push_back(document_issue(rule_ids::runtime, Severity::Warning,
            messages::runs_over(layout::time_text(timing.total), layout::time_text(length), words, cut)));
    } else if (timing.total < length - 5) {
        // Adding a half before rounding down gives the nearest whole second: 7.6 open seconds are
        // shown as 8.
        auto open = static_cast<long long>(std::floor(length - timing.total + 0.5));
        issues.push_back(document_issue(rule_ids::runtime, Severity::Suggestion,
            messages::runs_under(layout::time_text(timing.total), open, layout::time_text(length))));
    }
}

void check_empty_column(CheckContext& context, Issues& issues)
{
    for (script::BlockPtr const& block : context.blocks()) {
        if (block->type != BlockType::AvRow)
            continue;
        bool has_video = !text::is_blank(block->text);
        // Missing audio and blank audio count alike. A row with both columns empty matches neither
        // branch below and isn't reported.
        bool has_audio = block->audio && !text::is_blank(*block->audio);
        if (has_audio && !has_video) {
            // A picture without sound is accepted once its seconds are set, so the fix for it sets
            // only the duration and leaves both columns alone.
            issues.push_back(block_issue(rule_ids::empty_column, Severity::Warning, std::string(messages::audio_without_picture), *block));
        } else if (has_video && !has_audio && !block->seconds) {
            script::BlockChanges changes;
            changes.seconds = std::optional<double>(2);
            issues.push_back(block_issue(rule_ids::empty_column, Severity::Suggestion, std::string(messages::silent_shot), *block,
                { Fix { std::string(messages::set_two_seconds), { script::BlockUpdate { block->id, changes } }, false } }));
        }
    }
}

void check_audio_labels(CheckContext& context, Issues& issues)
{
    for (script::BlockPtr const& block : context.blocks()) {
        if (block->type != BlockType::AvRow || !block->audio)
            continue;
        std::vector<std::string_view> lines = text::lines_of(*block->audio);
        // Each list is filled from the audio as written: `labelled` keeps the on-screen lines, and
        // `spoken` keeps the labels unmended. The two fixes are therefore separate answers to
        // separate issues, each with a complete new audio text.
        std::vector<std::string> labelled;
        bool relabelled = false;
        std::vector<std::string> on_screen;
        std::vector<std::string> spoken;
        for (std::string_view line : lines) {
            auto mended = standard_label(line);
            relabelled |= mended.has_value();
            labelled.push_back(mended ? *mended : std::string(line));
            if (is_on_screen_text(line))
                on_screen.push_back(text::trim(line));
            else
                spoken.emplace_back(line);
        }
        if (relabelled) {
            script::BlockChanges changes;
            changes.audio = std::optional<std::string>(join_lines(labelled));
            issues.push_back(block_issue(rule_ids::audio_labels, Severity::Suggestion, std::string(messages::use_audio_labels), *block,
                { Fix { std::string(messages::fix_labels), { script::BlockUpdate { block->id, changes } }, false } }));
        }
        if (!on_screen.empty()) {
            std::string video = block->text;
            for (std::string const& line : on_screen) {
                // The newline is left out for an empty video column, which would otherwise begin
                // with a blank line.
                if (!video.empty())
                    video += '\n';
                video += line;
            }
            // The audio change is added to the same update as the text, so the lines leave one
            // column as they enter the other. If all of them move, the new audio is an empty
            // string.
            script::BlockUpdate move = set_text(block, std::move(video));
            move.changes.audio = std::optional<std::string>(join_lines(spoken));
            issues.push_back(block_issue(rule_ids::audio_labels, Severity::Warning, std::string(messages::on_screen_text_in_audio),
                *block, { Fix { std::string(messages::move_to_video), { std::move(move) }, false } }));
        }
    }
}

}
