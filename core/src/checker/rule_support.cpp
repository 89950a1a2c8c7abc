/*
 * Provides the text matching and the building of issues and fixes that the rule checks share.
 * Matching works on byte offsets and folds ASCII case only; the tests for neighbouring characters
 * decode UTF-8 when they meet a byte outside ASCII. Fixes are built as updates to a block's id,
 * and the block itself isn't changed.
 */
#include "rule_support.h"

#include <quillane/checker/messages.h>
#include <quillane/script/styles.h>
#include <quillane/text/character_class.h>
#include <quillane/text/code_point.h>

namespace quillane::checker {

bool matches_at(std::string_view text, std::size_t at, std::string_view word)
{
    // The offset is tested first, because the unsigned subtraction would wrap around if it lay
    // past the end.
    if (at > text.size() || text.size() - at < word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (ascii_upper(text[at + i]) != ascii_upper(word[i]))
            return false;
    }
    return true;
}

bool equals_ignoring_ascii_case(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && matches_at(a, 0, b);
}

std::size_t skip_blanks(std::string_view text, std::size_t at)
{
    while (at < text.size() && is_blank(text[at]))
        ++at;
    return at;
}

std::string letters_and_digits(std::string_view upper)
{
    std::string out;
    for (char c : upper) {
        // Small letters are dropped as well, so the text must be in capitals beforehand.
        if ((c >= 'A' && c <= 'Z') || is_ascii_digit(c))
            out += c;
    }
    return out;
}

bool letter_or_digit_at(std::string_view text, std::size_t byte_offset)
{
    if (byte_offset >= text.size())
        return false;
    if (static_cast<unsigned char>(text[byte_offset]) < 0x80)
        return is_word_byte(text[byte_offset]);
    char32_t value = text::decode_utf8(text, byte_offset).value;
    return value == U'_' || text::is_letter(value) || text::is_digit(value);
}

bool letter_or_digit_before(std::string_view text, std::size_t byte_offset)
{
    if (byte_offset == 0)
        return false;
    // An ASCII byte is a whole character in UTF-8; any other byte means stepping back to where its
    // character starts.
    if (static_cast<unsigned char>(text[byte_offset - 1]) < 0x80)
        return is_word_byte(text[byte_offset - 1]);
    return letter_or_digit_at(text, text::previous_code_point_offset(text, byte_offset));
}

Issue block_issue(std::string_view rule_id, Severity severity, std::string message, script::Block const& block, std::vector<Fix> fixes)
{
    return Issue { std::string(rule_id), severity, std::move(message), block.id, std::move(fixes) };
}

Issue document_issue(std::string_view rule_id, Severity severity, std::string message, std::vector<Fix> fixes)
{
    return Issue { std::string(rule_id), severity, std::move(message), std::nullopt, std::move(fixes) };
}

script::BlockUpdate set_text(script::BlockPtr const& block, std::string new_text)
{
    script::BlockChanges changes;
    // A block without styles gets no style change in its update.
    if (!block->styles.empty())
        changes.styles = script::replace_text_keeping_styles(block, new_text)->styles;
    // The text may be moved only now, since the styles above are worked out from it.
    changes.text = std::move(new_text);
    return script::BlockUpdate { block->id, std::move(changes) };
}

Fix set_text_fix(std::string label, script::BlockPtr const& block, std::string new_text, bool review)
{
    return Fix { std::move(label), { set_text(block, std::move(new_text)) }, review };
}

Fix make_action_fix(script::Block const& block)
{
    script::BlockChanges changes;
    // Only the type is set, so the update carries no change of text or styles.
    changes.type = script::BlockType::Action;
    return Fix { std::string(messages::make_it_action), { script::BlockUpdate { block.id, std::move(changes) } }, false };
}

}
