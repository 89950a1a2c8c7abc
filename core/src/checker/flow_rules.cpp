/*
 * Checks transitions and action paragraphs for form, excess and length, and adds what it finds to
 * the shared issue list, with fixes where it can build them. The blocks themselves are left as
 * they are: a fix only describes updates, deletes and inserts. Transitions are compared trimmed
 * and in capitals, but the missing colon or period is added to the writer's own casing. Splitting
 * a paragraph also has to carry its styles over, and those count UTF-16 units while the text is
 * cut at byte offsets.
 */
#include "rule_support.h"

#include <quillane/checker/messages.h>
#include <quillane/layout/format_metrics.h>
#include <quillane/layout/sentences.h>
#include <quillane/layout/wrap.h>
#include <quillane/script/styles.h>
#include <quillane/text/letter_case.h>
#include <quillane/text/utf16.h>
#include <quillane/text/whitespace.h>

#include <algorithm>
#include <array>

namespace quillane::checker {

namespace {

using script::BlockType;

// Compared with the whole upper-cased text, so an entry must be in capitals and hold its final
// punctuation.
constexpr std::array<std::string_view, 5> standard_transitions { "FADE IN:", "FADE OUT.", "FADE TO BLACK.", "CUT TO BLACK.",
    "THE END" };

bool ends_in_word_to(std::string_view upper)
{
    // "CUT TO" passes, but "PHOTO" doesn't, as the byte before its "TO" is a letter. The size test
    // comes first, so that a bare "TO" isn't indexed before its start.
    return upper.ends_with("TO") && (upper.size() == 2 || !is_word_byte(upper[upper.size() - 3]));
}

bool is_cut_to(script::Block const& block)
{
    return block.type == BlockType::Transition && text::to_upper(text::trim(block.text)) == "CUT TO:";
}

// The styles of a block's text from `start_utf16` on, moved to start at 0.
script::StyleRuns styles_from(script::Block const& block, std::size_t start_utf16)
{
    script::StyleRuns out;
    for (script::StyleRun run : block.styles) {
        // With a start of 10, a run 3-10 ends before the cut and is dropped, while a run 5-12
        // becomes 0-2.
        if (run.end <= start_utf16)
            continue;
        run.start = run.start > start_utf16 ? run.start - start_utf16 : 0;
        run.end -= start_utf16;
        out.push_back(run);
    }
    return out;
}

}

void check_transition_format(CheckContext& context, Issues& issues)
{
    for (script::BlockPtr const& block : context.blocks()) {
        if (block->type != BlockType::Transition)
            continue;
        std::string text = text::trim(block->text);
        std::string upper = text::to_upper(text);
        // Any text ending in "TO:" passes, so "SMASH CUT TO:" needs no entry in the list.
        if (upper.ends_with("TO:")
            || std::find(standard_transitions.begin(), standard_transitions.end(), upper) != standard_transitions.end())
            continue;
        if (ends_in_word_to(upper)) {
            issues.push_back(block_issue(rule_ids::transition_format, Severity::Warning,
                std::string(messages::transition_needs_colon), *block,
                { set_text_fix(messages::change_to(text + ":"), block, text + ":") }));
        } else if (upper == "FADE OUT" || upper == "FADE TO BLACK") {
            issues.push_back(block_issue(rule_ids::transition_format, Severity::Warning,
                std::string(messages::transition_needs_period), *block,
                { set_text_fix(messages::change_to(text + "."), block, text + ".") }));
        } else {
            issues.push_back(block_issue(rule_ids::transition_format, Severity::Warning, messages::not_standard_transition(text),
                *block, { make_action_fix(*block) }));
        }
    }
}

void check_transition_overuse(CheckContext& context, Issues& issues)
{
    std::size_t headings = 0;
    std::vector<script::BlockEdit> removals;
    for (script::BlockPtr const& block : context.blocks()) {
        if (block->type == BlockType::SceneHeading)
            ++headings;
        else if (is_cut_to(*block))
            removals.push_back(script::BlockDelete { block->id });
    }
    // Both limits must be passed: with 6 headings, 3 cuts are exactly half and are let through,
    // while 4 are reported.
    if (headings < 5 || removals.size() * 2 <= headings)
        return;
    // The count has to be read before the removals are moved into the fix.
    std::string message = messages::cut_to_overused(removals.size(), headings);
    issues.push_back(document_issue(rule_ids::transition_overuse, Severity::Suggestion, std::move(message),
        { Fix { std::string(messages::remove_all_cut_to), std::move(removals), false } }));
}

void check_action_length(CheckContext& context, Issues& issues)
{
    auto const& metrics = layout::format_metrics(context.document().format);
    auto width = static_cast<std::size_t>(
        layout::chars_per_line(metrics.page, layout::element_metrics(metrics, BlockType::Action).width));
    for (script::BlockPtr const& block : context.blocks()) {
        if (block->type != BlockType::Action)
            continue;
        std::size_t lines = layout::wrapped_line_count(block->text, width);
        // Four wrapped lines are still accepted; the fifth brings the issue.
        if (lines <= 4)
            continue;
        std::vector<Fix> fixes;
        auto pieces = layout::sentences(block->text);
        if (pieces.size() >= 2) {
            // The first half gets the odd sentence: of 5 it keeps 3, and the rest starts at
            // pieces[3]. With at least 2 pieces, `keep` is always a valid index.
            std::size_t keep = (pieces.size() + 1) / 2;
            // The subtraction gives a byte offset only because the pieces are views into this same
            // block's text.
            std::size_t rest_at = static_cast<std::size_t>(pieces[keep].data() - block->text.data());
            std::string kept = text::trim(std::string_view(block->text).substr(0, rest_at));
            std::string_view rest_raw = std::string_view(block->text).substr(rest_at);
            std::string rest = text::trim(rest_raw);
            if (!rest.empty()) {
                // Trimming drops leading white space from the rest, so the styles must be cut at
                // the first character that stays, or they would sit too far right.
                std::size_t rest_start = rest_at + (rest_raw.size() - text::trim_start(rest_raw).size());
                script::Block inserted;
                inserted.id = context.ids().make("b");
                inserted.type = BlockType::Action;
                inserted.styles = script::normalise_styles(rest, styles_from(*block, text::utf16_offset(block->text, rest_start)));
                inserted.text = rest;
                // Both edits go in one fix, so the sentences taken from the old block can't be
                // lost without the new one.
                fixes.push_back(Fix { std::string(messages::split_paragraph),
                    { set_text(block, kept), script::BlockInsert { block->id, std::make_shared<script::Block const>(std::move(inserted)) } },
                    false });
            }
        }
        // A single long sentence is still reported, only without a fix.
        issues.push_back(block_issue(rule_ids::action_length, Severity::Suggestion, messages::action_too_long(lines), *block,
            std::move(fixes)));
    }
}

}
