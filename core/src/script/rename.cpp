/*
 * Renames a character across a document: cues are replaced whole, while names inside other text
 * are replaced word by word, in the case they were written in. replace_words finds the matches and
 * records each change; restyle then uses those records to rebuild the style runs around the new
 * words. Matching works on decoded characters, copying on bytes and styling on UTF-16 units, so
 * decode keeps the offsets for all three side by side.
 */
#include <quillane/script/character_cue.h>
#include <quillane/script/rename.h>
#include <quillane/script/styles.h>
#include <quillane/text/character_class.h>
#include <quillane/text/code_point.h>
#include <quillane/text/letter_case.h>
#include <quillane/text/utf16.h>
#include <quillane/text/white_space_runs.h>
#include <quillane/text/whitespace.h>

#include <algorithm>
#include <vector>

namespace quillane::script {

namespace {

struct DecodedText {
    std::vector<char32_t> characters;
    /// Byte offset and UTF-16 offset of each character, plus the text's end (texts are far below 4 GB).
    std::vector<std::uint32_t> byte_offsets;
    std::vector<std::uint32_t> utf16_offsets;
};

// Matching ignores case one character at a time, so a match is as long as the key in characters.
char32_t fold(char32_t c)
{
    return text::simple_lower(text::simple_upper(c));
}

DecodedText decode(std::string_view text)
{
    DecodedText out;
    out.characters.reserve(text.size());
    out.byte_offsets.reserve(text.size() + 1);
    out.utf16_offsets.reserve(text.size() + 1);
    std::uint32_t utf16_offset = 0;
    for (std::size_t i = 0; i < text.size();) {
        text::CodePoint cp = text::decode_utf8(text, i);
        out.characters.push_back(cp.value);
        out.byte_offsets.push_back(static_cast<std::uint32_t>(i));
        out.utf16_offsets.push_back(utf16_offset);
        i += cp.byte_length;
        // Characters from 0x10000 up take two UTF-16 units, a surrogate pair.
        utf16_offset += cp.value >= 0x10000 ? 2 : 1;
    }
    // The extra last entry lets a match that reaches the end of the text look up its end offset.
    out.byte_offsets.push_back(static_cast<std::uint32_t>(text.size()));
    out.utf16_offsets.push_back(utf16_offset);
    return out;
}

// Knuth–Morris–Pratt over case-folded characters, so that a long name in a long text still costs
// one pass.
std::vector<std::size_t> find_all(std::vector<char32_t> const& text, std::vector<char32_t> key)
{
    // The key must not be empty, as the scan reads key[0] at once; replace_words returns early for
    // an empty key.
    for (char32_t& c : key)
        c = fold(c);
    std::vector<std::size_t> found;
    // border[i] is the length of the longest proper prefix of the key that also ends at i, which
    // tells the scan how far to fall back after a mismatch. For "anna" the values are 0, 0, 0, 1.
    std::vector<std::size_t> border(key.size(), 0);
    for (std::size_t i = 1, k = 0; i < key.size(); ++i) {
        while (k > 0 && key[i] != key[k])
            k = border[k - 1];
        if (key[i] == key[k])
            ++k;
        border[i] = k;
    }
    for (std::size_t i = 0, k = 0; i < text.size(); ++i) {
        char32_t c = fold(text[i]);
        while (k > 0 && c != key[k])
            k = border[k - 1];
        if (c == key[k])
            ++k;
        if (k == key.size()) {
            found.push_back(i + 1 - k);
            // Falling back to the border instead of 0 finds overlapping matches too, and it keeps
            // k below key.size() for the next key[k].
            k = border[k - 1];
        }
    }
    return found;
}

bool is_letter_or_digit(char32_t c)
{
    return text::is_letter(c) || text::is_digit(c);
}

// White space alone starts a new word, so "mary-ann LEE" becomes "Mary-ann Lee".
std::string capitalise_words(std::string_view name)
{
    std::string out;
    bool word_start = true;
    for (std::size_t i = 0; i < name.size();) {
        text::CodePoint cp = text::decode_utf8(name, i);
        std::string_view character = name.substr(i, cp.byte_length);
        if (text::is_white_space_character(cp.value)) {
            out += character;
            word_start = true;
        } else {
            out += word_start ? text::to_upper(character) : text::to_lower(character);
            word_start = false;
        }
        i += cp.byte_length;
    }
    return out;
}

// "ANNA" turns into "BETH", "anna" into "beth", and "Anna" or another mixed form into "Beth".
// Upper case is tested first, so an occurrence without letters, such as "42", takes the new name
// in capitals.
std::string in_the_case_of(std::string_view occurrence, std::string_view new_name)
{
    if (occurrence == text::to_upper(occurrence))
        return text::to_upper(new_name);
    if (occurrence == text::to_lower(occurrence))
        return text::to_lower(new_name);
    return capitalise_words(new_name);
}

/// One replaced word, in UTF-16 code units of the old text, with the common start and end of the
/// old and new word.
struct WordChange {
    std::size_t old_start = 0;
    std::size_t old_length = 0;
    std::size_t new_length = 0;
    std::size_t kept_prefix = 0;
    std::size_t kept_suffix = 0;
};

// Measures what the old and new word share at each end, so that restyle can leave the styles of
// those characters alone.
WordChange word_change(std::size_t old_start, std::u16string_view old_word, std::u16string_view new_word)
{
    WordChange change { old_start, old_word.size(), new_word.size(), 0, 0 };
    std::size_t shorter = std::min(old_word.size(), new_word.size());
    while (change.kept_prefix < shorter && old_word[change.kept_prefix] == new_word[change.kept_prefix])
        ++change.kept_prefix;
    // The suffix may not reach into the prefix. For "ANNA" and "ANNANNA" the prefix takes all 4
    // units; counting 4 for the suffix as well would give 7 − 4 − 4 in restyle, which wraps around
    // in unsigned arithmetic.
    while (change.kept_suffix < shorter - change.kept_prefix
        && old_word[old_word.size() - 1 - change.kept_suffix] == new_word[new_word.size() - 1 - change.kept_suffix])
        ++change.kept_suffix;
    return change;
}

struct Replacement {
    std::string text;
    std::vector<WordChange> changes;
};

// Replaces the matches of old_key that stand as whole words. When nothing is replaced the returned
// text is empty, not a copy of the input, so callers must look at the changes before using it.
Replacement replace_words(std::string_view text, std::string_view old_key, std::string_view new_name)
{
    Replacement result;
    DecodedText key = decode(old_key);
    if (key.characters.empty() || text.empty())
        return result;
    DecodedText decoded = decode(text);
    std::size_t next_free = 0;
    std::size_t copied_to = 0;
    for (std::size_t start : find_all(decoded.characters, key.characters)) {
        std::size_t end = start + key.characters.size();
        // find_all reports overlaps: "ana ana" is found at 0 and 4 in "ana ana ana". Once the
        // first is replaced, next_free is 7 and the second is passed over.
        if (start < next_free)
            continue;
        if (start > 0) {
            char32_t before = decoded.characters[start - 1];
            // A letter, digit or apostrophe in front means that the match is the tail of a longer
            // word, as NEIL is in "O'NEIL".
            if (is_letter_or_digit(before) || before == '\'' || before == U'\u2019')
                continue;
        }
        // An apostrophe is allowed behind the match, so for the key ANNA the name in "Anna's" is
        // replaced while "Annabel" is left alone.
        if (end < decoded.characters.size() && is_letter_or_digit(decoded.characters[end]))
            continue;
        std::size_t byte_start = decoded.byte_offsets[start];
        std::size_t byte_end = decoded.byte_offsets[end];
        std::string_view occurrence = text.substr(byte_start, byte_end - byte_start);
        std::string replacement = in_the_case_of(occurrence, new_name);
        // The recorded start refers to the old text, not to the text built so far. restyle relies
        // on that and on the changes coming in rising order.
        result.changes.push_back(
            word_change(decoded.utf16_offsets[start], text::to_utf16(occurrence), text::to_utf16(replacement)));
        if (result.changes.size() == 1)
            result.text.reserve(text.size() + text.size() / 4);
        // Copies the stretch since the last replacement; matches passed over above lie in such a
        // stretch and come through unchanged.
        result.text.append(text.substr(copied_to, byte_start - copied_to));
        result.text += replacement;
        copied_to = byte_end;
        next_free = end;
    }
    if (!result.changes.empty())
        result.text.append(text.substr(copied_to));
    return result;
}

// The style-keeping replacement applied word by word: the retyped part of each word takes the style
// of the old character where the change starts (past the end, the one before). Taken once over the
// whole text, the first word's style would spread over everything up to the last replaced word.
StyleRuns restyle(StyleRuns const& runs, std::size_t old_length, std::vector<WordChange> const& changes)
{
    // The mask has one style value per UTF-16 unit, so words can be spliced by position;
    // runs_from_mask turns the result back into runs.
    StyleMask old_mask = style_mask(old_length, runs);
    StyleMask mask;
    std::size_t copied_to = 0;
    for (WordChange const& change : changes) {
        mask.insert(mask.end(), old_mask.begin() + copied_to, old_mask.begin() + change.old_start);
        auto word = old_mask.begin() + change.old_start;
        mask.insert(mask.end(), word, word + change.kept_prefix);
        std::size_t at = change.old_start + change.kept_prefix;
        // When "ANN" at the very end of the text becomes "ANNA", the kept prefix is 3 and `at`
        // equals old_length, so the added A takes the style of the last N.
        std::uint8_t middle = at < old_length ? old_mask[at] : at > 0 ? old_mask[at - 1] : 0;
        // From "BOB" to "ROB" the prefix is 0 and the suffix 2, so 3 − 0 − 2 = 1 value is written.
        mask.insert(mask.end(), change.new_length - change.kept_prefix - change.kept_suffix, middle);
        auto word_end = word + change.old_length;
        mask.insert(mask.end(), word_end - change.kept_suffix, word_end);
        copied_to = change.old_start + change.old_length;
    }
    mask.insert(mask.end(), old_mask.begin() + copied_to, old_mask.end());
    return runs_from_mask(mask);
}

}

// As in replace_words, the text is empty when the count is 0, so check the count first.
NameReplacement replace_name(std::string_view text, std::string_view old_key, std::string_view new_name)
{
    Replacement replacement = replace_words(text, old_key, new_name);
    return { std::move(replacement.text), replacement.changes.size() };
}

CharacterRename rename_character(DocumentPtr const& document, std::string_view old_name, std::string_view new_name)
{
    std::string old_key = name_key(old_name);
    std::string name(text::trim(new_name));
    // A new name whose capitals equal the old key counts as no change, and so does a blank name on
    // either side.
    if (old_key.empty() || name.empty() || old_key == text::to_upper(name))
        return { document, 0 };
    std::string new_cue = text::to_upper(name);

    std::size_t count = 0;
    // Copies the pointers, not the blocks. Changed entries are pointed at new blocks below, so the
    // old document keeps its own and the rest are shared.
    Blocks blocks = document->blocks;
    for (BlockPtr& block : blocks) {
        switch (block->type) {
        case BlockType::Character:
            // The cue is compared by its key, not its raw text, and a match replaces the whole
            // text with the new name in capitals.
            if (name_key(block->text) == old_key) {
                auto renamed = std::make_shared<Block>(*block);
                renamed->text = new_cue;
                block = std::move(renamed);
                ++count;
            }
            break;
        // Scene headings and page breaks are left alone even when their text contains the name.
        case BlockType::SceneHeading:
        case BlockType::PageBreak:
            break;
        default: {
            Replacement in_text = replace_words(block->text, old_key, name);
            NameReplacement in_audio = block->audio ? replace_name(*block->audio, old_key, name) : NameReplacement {};
            if (in_text.changes.empty() && in_audio.count == 0)
                break;
            auto renamed = std::make_shared<Block>(*block);
            if (!in_text.changes.empty()) {
                // This must read the old block: the offsets in the changes belong to its text, and
                // `block` is not repointed until both fields are done.
                if (!block->styles.empty())
                    renamed->styles = restyle(block->styles, text::utf16_length(block->text), in_text.changes);
                renamed->text = std::move(in_text.text);
            }
            if (in_audio.count)
                renamed->audio = std::move(in_audio.text);
            block = std::move(renamed);
            // Each replaced word counts, in text and audio alike, whereas a cue counts once.
            count += in_text.changes.size() + in_audio.count;
        }
        }
    }
    if (count == 0)
        return { document, 0 };
    auto renamed = std::make_shared<Document>(*document);
    renamed->blocks = std::move(blocks);
    return { std::move(renamed), count };
}

}
