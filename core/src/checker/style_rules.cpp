/*
 * Checks the wording of a document's blocks and appends what it finds to the issue list. Two scans
 * do the reading: first_phrase looks for fixed phrases, and for_each_word hands runs of word
 * characters to a visitor. The checks by block add at most one issue to each block, while the
 * check on parentheticals counts over the whole document and reports once. No block is edited
 * here: where a fix is offered, it carries the complete new text for the block.
 */
#include "rule_support.h"

#include <quillane/checker/messages.h>
#include <quillane/text/character_class.h>
#include <quillane/text/code_point.h>
#include <quillane/text/white_space_runs.h>

#include <array>

namespace quillane::checker {

namespace {

using script::BlockType;

std::size_t skip_space(std::string_view text, std::size_t at)
{
    return text::skip_white_space(text, at);
}

// Words separated by blanks, each compared ignoring ASCII case, standing whole at `at`: the end of
// the match.
using Phrase = std::vector<std::string_view>;

// Needs at least one word in the phrase. For "We  see it" at 0, "we" moves `at` to 2, the blanks
// to 4 and "see" to 7, which is returned. "We seem" fails, since a letter follows the match.
std::optional<std::size_t> words_at(std::string_view text, std::size_t at, Phrase const& words)
{
    if (!matches_at(text, at, words.front()) || letter_or_digit_before(text, at))
        return std::nullopt;
    bool first = true;
    for (std::string_view word : words) {
        if (!first) {
            std::size_t after = skip_blanks(text, at);
            // Words of a phrase need a blank between them, so "wesee" is no match.
            if (after == at)
                return std::nullopt;
            at = after;
        }
        first = false;
        if (!matches_at(text, at, word))
            return std::nullopt;
        at += word.size();
    }
    if (letter_or_digit_at(text, at))
        return std::nullopt;
    return at;
}

// A half-open range of byte offsets: `end` is one past the last byte of the match.
struct Found {
    std::size_t start = 0;
    std::size_t end = 0;
};

// The first of the phrases (each a list of words) in the text, scanning once from the start.
std::optional<Found> first_phrase(std::string_view text, std::span<Phrase const> phrases)
{
    // The letters phrases start with, so most words are passed over after one look.
    std::uint32_t starts = 0;
    // Bit 0 stands for A, so "we" sets bit 22. Each phrase must be non-empty and begin with an
    // ASCII letter, or the shift would go out of range.
    for (auto const& words : phrases)
        starts |= 1u << (ascii_upper(words.front().front()) - 'A');
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Tries just the first byte of a word. The letter test must come before the look at
        // `starts`, because it keeps that shift within 0 to 25.
        if (!is_ascii_letter(text[at]) || (at > 0 && is_word_byte(text[at - 1])))
            continue;
        if (!(starts & (1u << (ascii_upper(text[at]) - 'A'))))
            continue;
        // Position in the text outranks order in the list: a "POV" early in the block is found
        // before a later "CLOSE ON".
        for (auto const& words : phrases) {
            if (auto end = words_at(text, at, words))
                return Found { at, *end };
        }
    }
    return std::nullopt;
}

// The last test leaves out letters that simple_upper returns unchanged, such as those of scripts
// without case.
bool is_lower_case_letter(char32_t value)
{
    return text::is_letter(value) && !text::is_upper_case_letter(value) && text::simple_upper(value) != value;
}

// Capitals where a sentence starts: at the very start and after ".", "?" or "!" and white space.
std::string capitalise_sentences(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    // `after_mark` remembers a sentence mark, and white space turns it into `capitalise`. In
    // "rain. we go" the mark sets the first, the blank sets the second and "w" becomes "W"; in
    // "3.5m" the "5" clears both, so "m" stays.
    bool capitalise = true;
    bool after_mark = false;
    for (std::size_t at = 0; at < text.size(); at += text::decode_utf8(text, at).byte_length) {
        text::CodePoint cp = text::decode_utf8(text, at);
        // Bytes that don't decode are copied as they stand, so the fix loses none of the writer's
        // text.
        if (!cp.valid) {
            out += text.substr(at, cp.byte_length);
            capitalise = after_mark = false;
            continue;
        }
        text::append_utf8(out, capitalise && is_lower_case_letter(cp.value) ? text::simple_upper(cp.value) : cp.value);
        if (cp.value == U'.' || cp.value == U'?' || cp.value == U'!') {
            after_mark = true;
            capitalise = false;
        } else if (text::is_white_space_character(cp.value)) {
            // `after_mark` stays set here, so several blanks after a full stop still lead to a
            // capital.
            capitalise = after_mark;
        } else {
            capitalise = after_mark = false;
        }
    }
    return out;
}

std::array<Phrase, 2> const we_phrases { { { "we", "see" }, { "we", "hear" } } };

std::array<Phrase, 10> const camera_phrases { {
    { "CLOSE", "ON" },
    { "ANGLE", "ON" },
    { "WE", "PAN" },
    { "PAN", "TO" },
    { "ZOOM", "IN" },
    { "ZOOM", "OUT" },
    { "DOLLY" },
    { "TRACKING", "SHOT" },
    { "CRANE", "SHOT" },
    { "POV" },
} };

// Words that may stand twice in a row, as in "had had", without being reported by
// check_repeated_word.
constexpr std::array<std::string_view, 8> repeats_allowed { "had", "that", "very", "no", "yeah", "bye", "ha", "knock" };

// Words ending in "ly" that check_adverbs doesn't count. The comparison ignores case, so "july"
// covers "July". Keep the declared size equal to the number of entries: a larger one would add
// empty strings to the list.
constexpr std::array<std::string_view, 26> not_adverbs { "only", "family", "early", "really", "reply", "supply", "apply",
    "holy", "ugly", "belly", "lily", "jelly", "rally", "ally", "daily", "bully", "silly", "fly", "july", "italy", "emily",
    "sally", "billy", "kelly", "molly", "holly" };

bool is_one_of(std::string_view word, std::span<std::string_view const> list)
{
    for (std::string_view entry : list) {
        if (equals_ignoring_ascii_case(word, entry))
            return true;
    }
    return false;
}

// Runs of ASCII word characters, as the web's \w counts them.
struct WordRun {
    std::size_t start = 0;
    std::size_t end = 0;
};

// The visitor returns true to go on and false to stop the scan. Runs are as long as they can be,
// so two neighbouring runs have at least one other byte between them.
template<typename Visit>
void for_each_word(std::string_view text, Visit visit)
{
    for (std::size_t at = 0; at < text.size();) {
        if (!is_word_byte(text[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && is_word_byte(text[end]))
            ++end;
        if (!visit(WordRun { at, end }))
            return;
        at = end;
    }
}

// Whether `clean_spacing` would change the text: a run of two blanks, or a blank ending a line.
bool needs_cleaning(std::string_view text)
{
    // Looks without allocating, so that a block with tidy spacing costs no copy.
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (is_blank(text[at]) && (at + 1 == text.size() || is_blank(text[at + 1]) || text[at + 1] == '\n'))
            return true;
    }
    return false;
}

// Runs of two or more blanks become one blank and blanks at the ends of lines go.
std::string clean_spacing(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        if (!is_blank(text[at])) {
            out += text[at++];
            continue;
        }
        // Takes the whole run of blanks at once. "a  b \nc" becomes "a b\nc": the pair shrinks to
        // one space and the blank before the line feed goes. A lone blank inside a line is copied
        // as it is, whichever blank character it is.
        std::size_t end = skip_blanks(text, at);
        bool line_ends = end == text.size() || text[end] == '\n';
        if (!line_ends)
            out += end - at >= 2 ? std::string_view(" ") : text.substr(at, 1);
        at = end;
    }
    return out;
}

}

void check_we_see(CheckContext& context, Issues& issues)
{
    for (script::BlockPtr const& block : context.blocks()) {
        if (block->type != BlockType::Action)
            continue;
        std::string_view text = block->text;
        auto found = first_phrase(text, we_phrases);
        if (!found)
            continue;
        std::string phrase(text.substr(found->start, found->end - found->start));
        // The blanks after the phrase go with it, so "Rain. We hear thunder." becomes "Rain.
        // thunder." and then, with its capital restored, "Rain. Thunder." The capitals pass covers
        // the whole block, so other sentences that start in lower case change too.
        std::string removed = std::string(text.substr(0, found->start)) + std::string(text.substr(skip_blanks(text, found->end)));
        issues.push_back(block_issue(rule_ids::we_see, Severity::Suggestion, messages::cut_phrase(phrase), *block,
            { set_text_fix(messages::remove_phrase(phrase), block, capitalise_sentences(removed)) }));
    }
}

// Reports the first camera phrase of each action block, quoted as it was typed, and offers no fix.
// Multi-camera scripts are passed over entirely.
void check_camera_directions(CheckContext& context, Issues& issues)
{
    if (context.document().format == script::FormatId::TvMultiCam)
        return;
    for (script::BlockPtr const& block : context.blocks()) {
        if (block->type != BlockType::Action)
            continue;
        std::string_view text = block->text;
        if (auto found = first_phrase(text, camera_phrases)) {
            issues.push_back(block_issue(rule_ids::camera_directions, Severity::Suggestion,
                messages::camera_direction(text.substr(found->start, found->end - found->start)), *block));
        }
    }
}

void check_repeated_word(CheckContext& context, Issues& issues)
{
    for (script::BlockPtr const& block : context.blocks()) {
        if (block->type == BlockType::Dialogue || block->type == BlockType::Lyric || block->type == BlockType::AvRow)
            continue;
        std::string_view text = block->text;
        std::optional<WordRun> previous;
        std::optional<std::pair<WordRun, WordRun>> repeated;
        for_each_word(text, [&](WordRun word) {
            // Nothing but white space may stand between the two words: "the the" counts, also
            // across a line feed, while "the, the" doesn't.
            if (previous && word.start > previous->end && skip_space(text, previous->end) == word.start) {
                std::string_view before = text.substr(previous->start, previous->end - previous->start);
                std::string_view now = text.substr(word.start, word.end - word.start);
                if (equals_ignoring_ascii_case(before, now) && !is_one_of(before, repeats_allowed)) {
                    repeated = std::pair { *previous, word };
                    return false;
                }
            }
            previous = word;
            return true;
        });
        if (!repeated)
            continue;
        auto [first, second] = *repeated;
        std::string word(text.substr(first.start, first.end - first.start));
        // Keeps the first word with its capitals and drops the gap and the second: "The the dog"
        // becomes "The dog". A word typed three times loses one copy per fix.
        std::string fixed = std::string(text.substr(0, first.end)) + std::string(text.substr(second.end));
        issues.push_back(block_issue(rule_ids::repeated_word, Severity::Warning, messages::word_repeated(word), *block,
            { set_text_fix(messages::remove_extra_word(word), block, std::move(fixed), true) }));
    }
}

void check_whitespace(CheckContext& context, Issues& issues)
{
    for (script::BlockPtr const& block : context.blocks()) {
        if (block->type == BlockType::PageBreak || !needs_cleaning(block->text))
            continue;
        std::string cleaned = clean_spacing(block->text);
        // Guards against offering a fix that would change nothing.
        if (cleaned == block->text)
            continue;
        issues.push_back(block_issue(rule_ids::whitespace, Severity::Suggestion, std::string(messages::extra_spaces), *block,
            { set_text_fix(std::string(messages::clean_up_spacing), block, std::move(cleaned)) }));
    }
}

void check_adverbs(CheckContext& context, Issues& issues)
{
    for (script::BlockPtr const& block : context.blocks()) {
        if (block->type != BlockType::Action && block->type != BlockType::Paragraph)
            continue;
        std::string_view text = block->text;
        std::vector<std::string_view> adverbs;
        for_each_word(text, [&](WordRun run) {
            std::string_view word = text.substr(run.start, run.end - run.start);
            // The length test keeps size() - 2 from wrapping below zero for one-letter words, and
            // it also leaves out a bare "ly".
            if (word.size() >= 3 && matches_at(word, word.size() - 2, "ly") && !is_one_of(word, not_adverbs))
                adverbs.push_back(word);
            return true;
        });
        // Three are needed in one block, and repeats count: the same adverb used three times is
        // enough.
        if (adverbs.size() < 3)
            continue;
        std::string joined;
        for (std::string_view word : adverbs) {
            if (!joined.empty())
                joined += ", ";
            joined += word;
        }
        issues.push_back(block_issue(rule_ids::adverbs, Severity::Suggestion, messages::adverbs(adverbs.size(), joined), *block));
    }
}

void check_wryly_overuse(CheckContext& context, Issues& issues)
{
    std::size_t cues = 0;
    std::size_t parentheticals = 0;
    for (script::BlockPtr const& block : context.blocks()) {
        if (block->type == BlockType::Character)
            ++cues;
        else if (block->type == BlockType::Parenthetical)
            ++parentheticals;
    }
    // Short scripts are left alone until they have ten cues. With exactly ten the limit is 3.3, so
    // four parentheticals are reported and three are not.
    if (cues >= 10 && static_cast<double>(parentheticals) > 0.33 * static_cast<double>(cues))
        issues.push_back(document_issue(rule_ids::wryly_overuse, Severity::Suggestion, messages::parentheticals_overused(parentheticals, cues)));
}

}
