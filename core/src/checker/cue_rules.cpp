/*
 * Checks everything around a character's speech: the cue and its extension, the dialogue and
 * parentheticals below it, dual dialogue, and whether names are spelled alike and introduced in
 * the action. Each check walks the blocks in document order, leaves them unchanged and appends
 * issues to the shared list, with fixes described as edits for later. None reads issues that are
 * already there, so the checks don't depend on the order in which they run. Names are compared by
 * the key that `script::name_key` makes from the cue text.
 */
#include "rule_support.h"

#include <quillane/checker/messages.h>
#include <quillane/script/block_type.h>
#include <quillane/script/character_cue.h>
#include <quillane/text/character_class.h>
#include <quillane/text/code_point.h>
#include <quillane/text/letter_case.h>
#include <quillane/text/white_space_runs.h>
#include <quillane/text/whitespace.h>

#include <unordered_map>
#include <unordered_set>

namespace quillane::checker {

namespace {

using script::BlockType;

bool is_cue(script::Block const& block)
{
    return block.type == BlockType::Character;
}

bool in_speech(BlockType type)
{
    return type == BlockType::Dialogue || type == BlockType::Parenthetical;
}

// --- screen/parenthetical-format

std::string inner_text(std::string_view text)
{
    // Each bracket is stripped by itself, with the blanks just inside it, so text that lacks one
    // or both still works: "( beat )" and "beat" both give "beat".
    if (text.starts_with('('))
        text = std::string_view(text).substr(skip_blanks(text, 1));
    if (text.ends_with(')')) {
        text.remove_suffix(1);
        while (!text.empty() && is_blank(text.back()))
            text.remove_suffix(1);
    }
    return std::string(text);
}

// "(Not looking up.)" loses its period; "(a.m.)" and "(wait..)" keep theirs.
std::string without_final_period(std::string inner)
{
    std::string_view text = inner;
    // The length test has to come before the look at the second last character, which a lone "."
    // doesn't have.
    if (!text.ends_with('.') || text.size() < 2 || text[text.size() - 2] == '.')
        return inner;
    // A period after something other than a letter or digit stays, as in "what?.".
    if (!letter_or_digit_before(text, text.size() - 1))
        return inner;
    // A letter, a period, a letter, a period: an abbreviation such as a.m.
    if (text.size() >= 4 && is_ascii_letter(text[text.size() - 2]) && text[text.size() - 3] == '.'
        && is_ascii_letter(text[text.size() - 4]))
        return inner;
    inner.pop_back();
    return inner;
}

// The capitalised word the inner text starts with ("Not"), or none.
std::optional<std::string_view> capitalised_first_word(std::string_view inner)
{
    if (inner.empty())
        return std::nullopt;
    text::CodePoint first = text::decode_utf8(inner, 0);
    if (!text::is_upper_case_letter(first.value))
        return std::nullopt;
    // Counts the small letters after the capital and stops at the first character that isn't one.
    std::size_t at = first.byte_length;
    std::size_t lower = 0;
    while (at < inner.size()) {
        text::CodePoint next = text::decode_utf8(inner, at);
        if (!text::is_letter(next.value) || text::is_upper_case_letter(next.value))
            break;
        ++lower;
        at += next.byte_length;
    }
    // "Not" passes with two small letters. "NOT" has none after its first capital, and "McCoy"
    // stops at the second capital with a letter still to come, so both give none.
    if (lower == 0 || letter_or_digit_at(inner, at))
        return std::nullopt;
    // A word followed by 's, with a straight or a curly apostrophe, gives none, so "Mary's turn"
    // and "It's late" are left alone.
    std::string_view rest = inner.substr(at);
    if (rest.starts_with("'s") || rest.starts_with("'S") || rest.starts_with("\u2019s") || rest.starts_with("\u2019S"))
        return std::nullopt;
    // The result is a view into `inner`, which must live as long as the word is used.
    return inner.substr(0, at);
}

// The text must not be empty. The first character is decoded whole, since it may take several
// bytes and its small form may take a different number.
std::string lower_first(std::string_view text)
{
    text::CodePoint first = text::decode_utf8(text, 0);
    std::string out;
    text::append_utf8(out, text::simple_lower(first.value));
    out += text.substr(first.byte_length);
    return out;
}

std::unordered_set<std::string> cue_names(script::Blocks const& blocks)
{
    std::unordered_set<std::string> names;
    for (script::BlockPtr const& block : blocks) {
        if (is_cue(*block))
            names.insert(script::name_key(block->text));
    }
    return names;
}

// --- screen/character-consistency

std::u32string code_points(std::string_view text)
{
    std::u32string out;
    for (std::size_t at = 0; at < text.size();) {
        text::CodePoint cp = text::decode_utf8(text, at);
        out += cp.value;
        at += cp.byte_length;
    }
    return out;
}

// Exactly one character inserted, deleted or replaced.
bool one_edit_apart(std::u32string const& a, std::u32string const& b)
{
    // Equal names are no edit apart. The counting below would take them for an insertion or a
    // replacement that isn't there.
    if (a == b)
        return false;
    std::u32string const& shorter = a.size() <= b.size() ? a : b;
    std::u32string const& longer = a.size() <= b.size() ? b : a;
    if (longer.size() - shorter.size() > 1)
        return false;
    // Counts what the names share at the front and then at the back; one edit is all that may lie
    // between.
    std::size_t prefix = 0;
    while (prefix < shorter.size() && shorter[prefix] == longer[prefix])
        ++prefix;
    std::size_t suffix = 0;
    // The limit keeps a character from being counted at both ends. For ANN and ANNN the prefix is
    // 3, so the suffix stays 0 and the sum is the 3 that an insertion needs; without the limit it
    // would be 6.
    while (suffix < shorter.size() - prefix && shorter[shorter.size() - 1 - suffix] == longer[longer.size() - 1 - suffix])
        ++suffix;
    // MARA and MARY share 3 in front and 0 behind, and 3 + 0 + 1 is 4, so one character was
    // replaced. ANNA and ANAN share only 2, so two swapped letters don't count as one edit.
    if (shorter.size() == longer.size())
        return prefix + suffix + 1 == longer.size();
    // With one character more in the longer name, the shorter must be used up completely: ANA and
    // ANNA share 2 in front and 1 behind, which makes 3.
    return prefix + suffix == shorter.size();
}

// --- screen/character-introduction

// The first place where `name` stands as a whole word in `text`, as written.
std::optional<std::size_t> find_whole_word(std::string_view text, std::string_view name)
{
    // A match that touches a letter or digit on either side is turned down, so ANN isn't found
    // inside ANNA. Case counts here.
    return find_occurrence(text, name, [&](std::size_t at) {
        return !letter_or_digit_before(text, at) && !letter_or_digit_at(text, at + name.size());
    });
}

// The same in any case: each character compared by its simple capital, so that positions stay
// those of `text`. Gives the byte range of the word in `text`.
std::optional<std::pair<std::size_t, std::size_t>> find_whole_word_any_case(std::string_view text, std::u32string const& name)
{
    // The two lists run in step: `offsets[i]` is the byte where character i of `capitals` starts
    // in `text`. Only the text is raised to capitals, so `name` must already be in them.
    std::u32string capitals;
    std::vector<std::size_t> offsets;
    for (std::size_t at = 0; at < text.size();) {
        text::CodePoint cp = text::decode_utf8(text, at);
        capitals += text::simple_upper(cp.value);
        offsets.push_back(at);
        at += cp.byte_length;
    }
    // One more entry for the end of the text, so that a name standing last has an end offset too.
    // "É a" gives 0, 2, 3 and 4.
    offsets.push_back(text.size());
    auto found = find_occurrence(std::u32string_view(capitals), std::u32string_view(name), [&](std::size_t at) {
        return !letter_or_digit_before(text, offsets[at]) && !letter_or_digit_at(text, offsets[at + name.size()]);
    });
    if (!found)
        return std::nullopt;
    return std::pair { offsets[*found], offsets[*found + name.size()] };
}

// A voice-over or pre-lap line can be heard before its speaker is seen. The marks are looked for
// anywhere in the extension and in any case, so one with more text around them is exempt as well.
bool exempt_from_introduction(script::Block const& cue)
{
    if (!cue.extension)
        return false;
    std::string extension = text::to_upper(*cue.extension);
    return extension.find("V.O.") != std::string::npos || extension.find("PRE-LAP") != std::string::npos;
}

}

void check_extension_format(CheckContext& context, Issues& issues)
{
    for (script::BlockPtr const& block : context.blocks()) {
        if (!is_cue(*block) || !block->extension)
            continue;
        std::string normalised = script::normalise_extension(*block->extension);
        if (normalised == *block->extension)
            continue;
        // Only the extension is set, so the edit carries no new text for the cue.
        script::BlockChanges changes;
        changes.extension = std::optional<std::string>(normalised);
        issues.push_back(block_issue(rule_ids::extension_format, Severity::Warning, messages::write_extension_as(normalised),
            *block, { Fix { messages::change_extension_to(normalised), { script::BlockUpdate { block->id, changes } }, false } }));
    }
}

void check_character_without_dialogue(CheckContext& context, Issues& issues)
{
    script::Blocks const& blocks = context.blocks();
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (!is_cue(*blocks[i]))
            continue;
        // Parentheticals may stand between a cue and its dialogue, but they don't replace it: a
        // cue, "(beat)" and then action is reported, and so is a cue that ends the script.
        std::size_t next = i + 1;
        while (next < blocks.size() && blocks[next]->type == BlockType::Parenthetical)
            ++next;
        if (next < blocks.size() && blocks[next]->type == BlockType::Dialogue)
            continue;
        issues.push_back(block_issue(rule_ids::character_without_dialogue, Severity::Error,
            std::string(messages::cue_without_dialogue), *blocks[i], { make_action_fix(*blocks[i]) }));
    }
}

void check_orphan_dialogue(CheckContext& context, Issues& issues)
{
    script::Blocks const& blocks = context.blocks();
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (!in_speech(blocks[i]->type))
            continue;
        // Looking one block back is enough, as speech may follow speech. In a run without a cue
        // only the first block is reported: action, dialogue, parenthetical, dialogue gives one
        // issue, on the first dialogue.
        if (i > 0 && (is_cue(*blocks[i - 1]) || in_speech(blocks[i - 1]->type)))
            continue;
        issues.push_back(block_issue(rule_ids::orphan_dialogue, Severity::Error,
            messages::no_cue_above(script::block_type_id(blocks[i]->type)), *blocks[i], { make_action_fix(*blocks[i]) }));
    }
}

void check_parenthetical_format(CheckContext& context, Issues& issues)
{
    // Filled when the first capitalised word turns up, so a script without one skips the extra
    // walk over the blocks.
    std::optional<std::unordered_set<std::string>> names;
    for (script::BlockPtr const& block : context.blocks()) {
        if (block->type != BlockType::Parenthetical)
            continue;
        std::string text = text::trim(block->text);
        // "( Not looking up. )" becomes "Not looking up" here and "(Not looking up)" below, which
        // is reported as a warning. Its capital then brings a suggestion of "(not looking up)" for
        // the same block.
        std::string inner = without_final_period(inner_text(text));
        std::string proper = "(" + inner + ")";
        if (proper != text) {
            issues.push_back(block_issue(rule_ids::parenthetical_format, Severity::Warning, messages::write_it_as(proper),
                *block, { set_text_fix(messages::change_to(proper), block, proper) }));
        }
        if (auto word = capitalised_first_word(inner)) {
            if (!names)
                names = cue_names(context.blocks());
            // A first word that is also the name of a speaker keeps its capital. Cues further down
            // count as well, since the names come from the whole script.
            if (!names->count(text::to_upper(*word))) {
                // Built from the tidied inner text, so this fix also includes the correction of
                // brackets and period above.
                std::string lowered = "(" + lower_first(inner) + ")";
                issues.push_back(block_issue(rule_ids::parenthetical_format, Severity::Suggestion,
                    messages::start_lowercase(lowered), *block,
                    { set_text_fix(messages::change_to(lowered), block, lowered, true) }));
            }
        }
        // Six words are still accepted; the seventh brings the suggestion.
        if (text::count_words(inner) > 6) {
            issues.push_back(block_issue(rule_ids::parenthetical_format, Severity::Suggestion,
                std::string(messages::long_parenthetical), *block, { make_action_fix(*block) }));
        }
    }
}

void check_dual_dialogue(CheckContext& context, Issues& issues)
{
    script::Blocks const& blocks = context.blocks();
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (!is_cue(*blocks[i]) || !blocks[i]->dual.value_or(false))
            continue;
        // A dual cue needs speech directly above it to stand beside. The script's first block has
        // nothing above, so a dual cue there is reported too.
        if (i > 0 && in_speech(blocks[i - 1]->type))
            continue;
        script::BlockChanges changes;
        changes.dual = std::optional<bool>(false);
        issues.push_back(block_issue(rule_ids::dual_dialogue, Severity::Error, std::string(messages::dual_without_speech),
            *blocks[i], { Fix { std::string(messages::remove_dual), { script::BlockUpdate { blocks[i]->id, changes } }, false } }));
    }
}

// Works in three steps: count the cues of each distinct name, pair rarer names with more frequent
// ones that look nearly the same, then report each cue that uses a paired name. Frequency decides
// which spelling is taken as right.
void check_character_consistency(CheckContext& context, Issues& issues)
{
    struct Name {
        std::string name;
        std::string key;
        std::u32string characters;
        std::size_t cues = 0;
        std::size_t first = 0;
        // The name this one is taken to be a misspelling of.
        std::optional<std::size_t> right;
    };
    std::vector<Name> names;
    std::unordered_map<std::string, std::size_t> index;
    for (script::BlockPtr const& block : context.blocks()) {
        if (!is_cue(*block))
            continue;
        std::string name = script::name_key(block->text);
        if (name.empty())
            continue;
        // The number offered is the place the name gets if it is new, so `index` and `names` agree
        // as long as the push follows at once. For a known name emplace changes nothing and gives
        // the old place.
        auto [found, added] = index.emplace(name, names.size());
        if (added)
            names.push_back({ name, letters_and_digits(name), code_points(name), 0, names.size(), std::nullopt });
        ++names[found->second].cues;
    }
    if (names.size() < 2)
        return;
    std::vector<std::size_t> ranking(names.size());
    for (std::size_t i = 0; i < ranking.size(); ++i)
        ranking[i] = i;
    // Among names with equally many cues the one that appears first ranks higher, since `ranking`
    // starts in order of appearance.
    std::stable_sort(ranking.begin(), ranking.end(), [&](std::size_t a, std::size_t b) { return names[a].cues > names[b].cues; });

    std::vector<bool> taken(names.size(), false);
    for (std::size_t r = 0; r < ranking.size(); ++r) {
        Name const& right = names[ranking[r]];
        // A name taken for a misspelling can't be the right form of another, so `right` never
        // leads to a second misspelling. With JOHN at 9 cues, JOHNS at 3 and JOHNSY at 1, JOHNS is
        // paired with JOHN, while JOHNSY is two edits from JOHN and stays unpaired.
        if (taken[ranking[r]])
            continue;
        for (std::size_t later = r + 1; later < ranking.size(); ++later) {
            Name& other = names[ranking[later]];
            if (taken[ranking[later]])
                continue;
            // Names in another script keep no A to Z or 0 to 9: an empty key says nothing about sameness.
            bool same_key = !right.key.empty() && right.key == other.key;
            // Short names often differ by one letter and mean different people, so TOM and TIM
            // aren't compared this way. Both names need four characters, counted as code points
            // and not as bytes.
            bool one_edit = right.characters.size() >= 4 && other.characters.size() >= 4
                && one_edit_apart(right.characters, other.characters);
            if (same_key || one_edit) {
                taken[ranking[later]] = true;
                other.right = ranking[r];
            }
        }
    }
    for (script::BlockPtr const& block : context.blocks()) {
        if (!is_cue(*block))
            continue;
        std::string name = script::name_key(block->text);
        auto found = index.find(name);
        // Cues with an empty name were never put in the index and drop out here.
        if (found == index.end() || !names[found->second].right)
            continue;
        Name const& wrong = names[found->second];
        Name const& right = names[*wrong.right];
        // Names with the same key differ only in characters the key leaves out, which earns a
        // warning. One differing letter may still be another person, so that is only a suggestion.
        bool punctuation_only = !wrong.key.empty() && wrong.key == right.key;
        issues.push_back(block_issue(rule_ids::character_consistency,
            punctuation_only ? Severity::Warning : Severity::Suggestion, messages::may_be_misspelling(name, right.name), *block,
            { set_text_fix(messages::rename_to(right.name), block, right.name, true) }));
    }
}

void check_character_introduction(CheckContext& context, Issues& issues)
{
    std::unordered_set<std::string> seen;
    std::vector<script::BlockPtr> actions;
    // `actions` holds only the action met so far, so a name that first appears in action below its
    // cue doesn't count as introduced.
    for (script::BlockPtr const& block : context.blocks()) {
        if (block->type == BlockType::Action) {
            actions.push_back(block);
            continue;
        }
        if (!is_cue(*block))
            continue;
        std::string name = script::name_key(block->text);
        // The order of these tests matters: the name is marked as seen before the exemption is
        // looked at. A character first heard in voice-over is therefore not checked at a later cue
        // either.
        if (name.empty() || !seen.insert(name).second || exempt_from_introduction(*block))
            continue;
        bool introduced = false;
        for (script::BlockPtr const& action : actions) {
            // The name is searched for exactly as its key is written, so "Mary enters" doesn't
            // introduce MARY but "MARY enters" does.
            if (find_whole_word(action->text, name)) {
                introduced = true;
                break;
            }
        }
        if (introduced)
            continue;
        std::vector<Fix> fixes;
        std::u32string wanted = code_points(name);
        // A fix is offered only if an earlier action has the name in another case, and then for
        // the first such place. Otherwise the issue goes out without one.
        for (script::BlockPtr const& action : actions) {
            if (auto found = find_whole_word_any_case(action->text, wanted)) {
                // In "Then Mary enters" the word covers bytes 5 to 9, so "Then ", "MARY" and "
                // enters" are joined. The edit goes to the action block, while the issue itself
                // points at the cue.
                std::string fixed = action->text.substr(0, found->first)
                    + text::to_upper(std::string_view(action->text).substr(found->first, found->second - found->first))
                    + action->text.substr(found->second);
                fixes.push_back(set_text_fix(messages::capitalize_in_intro(name), action, std::move(fixed)));
                break;
            }
        }
        issues.push_back(block_issue(rule_ids::character_introduction, Severity::Suggestion,
            messages::speaks_before_introduced(name), *block, std::move(fixes)));
    }
}

}
