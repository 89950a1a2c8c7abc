/*
 * Checks scene headings for their prefix, time of day, content and consistent location names. The
 * prefix check tries a table of small matchers, each returning the offset where the rest of the
 * heading begins, and puts the standard form before that rest. The time check looks after the last
 * spaced hyphen, or tries to repair another kind of dash when there is none. The location check
 * needs two passes, because the preferred spelling is known only when all headings have been
 * counted.
 */
#include "rule_support.h"

#include <quillane/checker/messages.h>
#include <quillane/script/scene_heading.h>
#include <quillane/text/character_class.h>
#include <quillane/text/code_point.h>
#include <quillane/text/letter_case.h>
#include <quillane/text/white_space_runs.h>
#include <quillane/text/whitespace.h>

#include <array>
#include <unordered_map>

namespace quillane::checker {

namespace {

using script::BlockType;

bool is_heading(script::Block const& block)
{
    return block.type == BlockType::SceneHeading;
}

// --- screen/scene-heading-prefix

constexpr std::array<std::string_view, 6> passing_prefixes { "INT./EXT.", "EXT./INT.", "I/E.", "INT.", "EXT.", "EST." };

bool has_standard_prefix(std::string_view text)
{
    for (std::string_view prefix : passing_prefixes) {
        std::size_t after = prefix.size();
        // Exactly one space must follow, then something that isn't white space in any script.
        // "INT.  KITCHEN" with two spaces therefore fails here and is left to the patterns to
        // mend.
        if (matches_at(text, 0, prefix) && after + 1 < text.size() && text[after] == ' '
            && !text::is_white_space_character(text::decode_utf8(text, after + 1).value))
            return true;
    }
    return false;
}

using Words = std::initializer_list<std::string_view>;

// The end of one of the words (tried in order) at `at`, then an optional period.
template<typename Then>
std::optional<std::size_t> word_then(std::string_view text, std::size_t at, Words words, bool optional_period, Then then)
{
    // `then` matches what comes after the word and decides whether this choice holds. If it fails
    // with the period taken, it is tried again without it, and after that the next word gets its
    // turn.
    for (std::string_view word : words) {
        if (!matches_at(text, at, word))
            continue;
        std::size_t end = at + word.size();
        if (optional_period && end < text.size() && text[end] == '.') {
            if (auto matched = then(end + 1))
                return matched;
        }
        if (auto matched = then(end))
            return matched;
    }
    return std::nullopt;
}

// At least one blank at `at`: the end of the run.
std::optional<std::size_t> blanks(std::string_view text, std::size_t at)
{
    std::size_t end = skip_blanks(text, at);
    // Requiring a blank keeps "INTRO" from being read as "INT" followed by "RO".
    if (end == at)
        return std::nullopt;
    return end;
}

// "INT", blanks, "/" or ".", blanks, "EXT", ".", blanks; with the words in either order.
std::optional<std::size_t> combined(std::string_view text, Words first, Words second)
{
    // For "int / ext house" the first word ends at 3, the slash is at 4, "ext" runs from 6 to 9
    // and the result is 10, where "house" starts. The separator may be missing, so "INT EXT HOUSE"
    // matches too. The first word takes no optional period, since a period is handled here as a
    // separator.
    return word_then(text, 0, first, false, [&](std::size_t at) -> std::optional<std::size_t> {
        at = skip_blanks(text, at);
        if (at < text.size() && (text[at] == '/' || text[at] == '.'))
            at = skip_blanks(text, at + 1);
        return word_then(text, at, second, true, [&](std::size_t end) { return blanks(text, end); });
    });
}

std::optional<std::size_t> int_slash_ext(std::string_view text)
{
    return combined(text, { "INTERIOR", "INT" }, { "EXTERIOR", "EXT" });
}

std::optional<std::size_t> ext_slash_int(std::string_view text)
{
    return combined(text, { "EXTERIOR", "EXT" }, { "INTERIOR", "INT" });
}

std::optional<std::size_t> i_slash_e(std::string_view text)
{
    if (!matches_at(text, 0, "I"))
        return std::nullopt;
    std::size_t at = skip_blanks(text, 1);
    // The slash is required here, unlike in the combined forms, as single letters without it would
    // match too easily.
    if (at >= text.size() || text[at] != '/')
        return std::nullopt;
    at = skip_blanks(text, at + 1);
    return word_then(text, at, { "E" }, true, [&](std::size_t end) { return blanks(text, end); });
}

std::optional<std::size_t> single(std::string_view text, Words words)
{
    return word_then(text, 0, words, true, [&](std::size_t end) { return blanks(text, end); });
}

// `standard` must end in one blank: it is put directly before the rest of the heading, and the
// message drops that last character. `match` gives the offset after the prefix and its blanks, or
// nothing.
struct PrefixPattern {
    std::string_view standard;
    std::optional<std::size_t> (*match)(std::string_view);
};

// The first match wins, so the combined forms must stand before the single ones. Otherwise "INT
// EXT HOUSE" would match as "INT" and leave "EXT" in the location.
constexpr std::array<PrefixPattern, 6> prefix_patterns { {
    { "INT./EXT. ", int_slash_ext },
    { "EXT./INT. ", ext_slash_int },
    { "I/E. ", i_slash_e },
    { "INT. ", [](std::string_view text) { return single(text, { "INTERIOR", "INT" }); } },
    { "EXT. ", [](std::string_view text) { return single(text, { "EXTERIOR", "EXT" }); } },
    { "EST. ", [](std::string_view text) { return single(text, { "ESTABLISHING", "EST" }); } },
} };

// --- screen/scene-heading-time

bool is_time_letter_or_blank(char32_t value)
{
    return value == U' ' || value == U'\t' || text::is_letter(value);
}

// "INT. TRUCK -- CONTINUOUS" and its like: the text with the separator made a spaced hyphen.
std::optional<std::string> respaced_time(std::string_view text)
{
    // The tail of letters and blanks; every separator holds a dash, so it ends where the tail starts.
    std::size_t tail = text.size();
    bool has_letter = false;
    while (tail > 0) {
        // Steps back by whole code points, so that an accented letter is read as one letter and
        // not as stray bytes.
        std::size_t before = text::previous_code_point_offset(text, tail);
        char32_t value = text::decode_utf8(text, before).value;
        if (!is_time_letter_or_blank(value))
            break;
        // Blanks alone don't make a time, so a heading that ends in a bare dash isn't respaced.
        has_letter |= value != U' ' && value != U'\t';
        tail = before;
    }
    if (!has_letter || tail == 0)
        return std::nullopt;
    std::string_view head = text.substr(0, tail);
    std::size_t separator = 0;
    if (head.ends_with("--"))
        separator = 2;
    else if (head.ends_with("\u2014") || head.ends_with("\u2013"))
        separator = 3;
    else if (head.ends_with("-")) {
        // A single hyphen separates only with a blank on at least one side, so "INT. DRIVE-IN"
        // stays whole. Reading text[tail] is within bounds because a letter was found after the
        // head.
        bool blank_before = head.size() >= 2 && is_blank(head[head.size() - 2]);
        bool blank_after = is_blank(text[tail]);
        if (blank_before || blank_after)
            separator = 1;
    }
    if (separator == 0)
        return std::nullopt;
    std::string before = text::trim(head.substr(0, head.size() - separator));
    if (before.empty())
        return std::nullopt;
    // "INT. TRUCK -- CONTINUOUS" splits into "INT. TRUCK" and " CONTINUOUS", and comes back as
    // "INT. TRUCK - CONTINUOUS".
    return before + " - " + text::trim(text.substr(tail));
}

bool names_time_of_day(std::string_view piece)
{
    for (std::string_view time : script::standard_times_of_day()) {
        // The piece must already be trimmed and in capitals. A time may be followed by a space and
        // more words, but not by further letters: an entry "DAY" accepts "DAY 2" and not
        // "DAYLIGHT".
        if (piece == time || (piece.starts_with(time) && piece.size() > time.size() && piece[time.size()] == ' '))
            return true;
    }
    return false;
}

}

void check_scene_heading_prefix(CheckContext& context, Issues& issues)
{
    for (script::BlockPtr const& block : context.blocks()) {
        if (!is_heading(*block))
            continue;
        // The matchers start at offset 0, so leading white space has to go first.
        std::string text = text::trim(block->text);
        if (has_standard_prefix(text))
            continue;
        bool matched = false;
        for (PrefixPattern const& pattern : prefix_patterns) {
            auto end = pattern.match(text);
            if (!end)
                continue;
            // "int kitchen" matches up to 4 and becomes "INT. kitchen". The label shows it in
            // capitals, while the fix keeps the writer's casing.
            std::string replaced = std::string(pattern.standard) + text.substr(*end);
            std::string_view prefix = pattern.standard.substr(0, pattern.standard.size() - 1);
            issues.push_back(block_issue(rule_ids::scene_heading_prefix, Severity::Error, messages::use_standard_prefix(prefix),
                *block, { set_text_fix(messages::change_to_quoted(text::to_upper(replaced)), block, replaced) }));
            // The break leaves only the pattern loop; this flag keeps the general issue below from
            // being added for the same heading.
            matched = true;
            break;
        }
        if (matched)
            continue;
        // Nothing tells interior from exterior here, so both are offered as separate fixes.
        issues.push_back(block_issue(rule_ids::scene_heading_prefix, Severity::Error,
            std::string(messages::heading_needs_prefix), *block,
            { set_text_fix(std::string(messages::add_int), block, "INT. " + text),
                set_text_fix(std::string(messages::add_ext), block, "EXT. " + text) }));
    }
}

void check_scene_heading_time(CheckContext& context, Issues& issues)
{
    for (script::BlockPtr const& block : context.blocks()) {
        if (!is_heading(*block))
            continue;
        std::string text = text::trim(block->text);
        // The last separator counts: in "INT. HOUSE - KITCHEN - DAY" only "DAY" is tested as a
        // time.
        std::size_t last_separator = text.rfind(" - ");
        if (last_separator == std::string::npos) {
            // A repair of the dash is tried only when no spaced hyphen exists. If it succeeds, it
            // is the one issue for this heading.
            if (auto respaced = respaced_time(text)) {
                issues.push_back(block_issue(rule_ids::scene_heading_time, Severity::Warning,
                    std::string(messages::separate_time_of_day), *block,
                    { set_text_fix(messages::change_to_quoted(text::to_upper(*respaced)), block, *respaced) }));
                continue;
            }
        } else if (names_time_of_day(text::trim(text::to_upper(std::string_view(text).substr(last_separator + 3))))) {
            continue;
        }
        issues.push_back(block_issue(rule_ids::scene_heading_time, Severity::Warning, std::string(messages::add_time_of_day),
            *block,
            { set_text_fix(std::string(messages::add_day), block, text + " - DAY"),
                set_text_fix(std::string(messages::add_night), block, text + " - NIGHT") }));
    }
}

void check_empty_scene(CheckContext& context, Issues& issues)
{
    script::Blocks const& blocks = context.blocks();
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (!is_heading(*blocks[i]) || blocks[i]->omitted.value_or(false))
            continue;
        std::size_t next = i + 1;
        // Notes, synopses and sections don't count as content, so the search goes past them to the
        // first block that does.
        while (next < blocks.size()
            && (blocks[next]->type == BlockType::Note || blocks[next]->type == BlockType::Synopsis
                || blocks[next]->type == BlockType::Section))
            ++next;
        // The end of the script is tested first, as `next` is then no valid index. A transition
        // straight after the heading also leaves the scene empty.
        if (next == blocks.size() || is_heading(*blocks[next]) || blocks[next]->type == BlockType::Transition)
            issues.push_back(block_issue(rule_ids::empty_scene, Severity::Warning, std::string(messages::empty_scene), *blocks[i]));
    }
}

void check_location_consistency(CheckContext& context, Issues& issues)
{
    struct Spelling {
        std::string location;
        std::size_t headings = 0;
    };
    // Holds the spellings that share one key, in the order they first appear; that order settles
    // ties later.
    struct Group {
        std::vector<Spelling> spellings;
    };
    struct Heading {
        script::BlockPtr block;
        std::string location;
        std::string key;
    };
    std::vector<Heading> headings;
    std::unordered_map<std::string, Group> groups;
    for (script::BlockPtr const& block : context.blocks()) {
        if (!is_heading(*block))
            continue;
        auto location = script::heading_location(block->text);
        if (!location)
            continue;
        // Punctuation and blanks drop out of the key, so "LENA'S KITCHEN" and "LENAS KITCHEN" both
        // give "LENASKITCHEN" and fall into one group.
        std::string key = letters_and_digits(*location);
        // A location written wholly in another script keeps no letters here; it can't be compared.
        if (key.empty())
            continue;
        Group& group = groups[key];
        auto same = std::find_if(group.spellings.begin(), group.spellings.end(),
            [&](Spelling const& spelling) { return spelling.location == *location; });
        if (same == group.spellings.end())
            group.spellings.push_back({ *location, 1 });
        else
            ++same->headings;
        // The moves must come last, since the location and key are still read above for the group
        // and its spellings.
        headings.push_back({ block, std::move(*location), std::move(key) });
    }
    for (Heading const& heading : headings) {
        // The first pass made a group for each stored key, so this lookup adds none.
        Group const& group = groups[heading.key];
        if (group.spellings.size() < 2)
            continue;
        Spelling const* right = &group.spellings.front();
        for (Spelling const& spelling : group.spellings) {
            // Only a strictly higher count replaces the choice, so with two headings each the
            // spelling seen first wins.
            if (spelling.headings > right->headings)
                right = &spelling;
        }
        if (heading.location == right->location)
            continue;
        // The location is looked for in the heading as capitals, so the fix capitalises the whole
        // heading too.
        std::string fixed = text::to_upper(heading.block->text);
        std::size_t at = fixed.find(heading.location);
        // Replacing at npos would throw, hence the test.
        if (at != std::string::npos)
            fixed.replace(at, heading.location.size(), right->location);
        issues.push_back(block_issue(rule_ids::location_consistency, Severity::Warning,
            messages::location_spelled_differently(heading.location, right->location), *heading.block,
            { set_text_fix(messages::use_location(right->location), heading.block, fixed) }));
    }
}

}
