/*
 * Guesses a script block type from the name of a paragraph style, ignoring case and outer white
 * space. The tests run in order and the first match wins, so "Character Parenthetical" is a
 * Character. Some words count anywhere in the name, others just at its start.
 */
#include "layout_patterns.h"

#include <quillane/formats/layout_reader.h>
#include <quillane/text/whitespace.h>

namespace quillane::formats {

namespace {

namespace lp = layout_patterns;

// "char" as a word of its own: "Char", "Char Name", but not "Charlie".
bool begins_with_word(std::string_view text, std::string_view word)
{
    if (!lp::starts_with_ignoring_case(text, word))
        return false;
    if (text.size() == word.size())
        return true;
    // Only an ASCII letter, digit or underscore continues the word, so "Char-Name" passes too.
    char next = text[word.size()];
    return !(lp::is_ascii_upper(next) || lp::is_ascii_lower(next) || lp::is_ascii_digit(next) || next == '_');
}

}

std::optional<script::BlockType> style_to_block_type(std::string_view style_name)
{
    using script::BlockType;
    std::string trimmed = text::trim(style_name);
    std::string_view name = trimmed;
    auto begins = [&](std::string_view prefix) { return lp::starts_with_ignoring_case(name, prefix); };
    auto contains = [&](std::string_view part) { return lp::contains_ignoring_case(name, part); };

    // "heading" has to be the whole name: "Heading 1" matches nothing here and ends up without a
    // type.
    if (contains("scene heading") || contains("sceneheading") || begins("slug") || lp::equals_ignoring_case(name, "heading"))
        return BlockType::SceneHeading;
    if (begins("character") || begins_with_word(name, "char"))
        return BlockType::Character;
    if (contains("parenthetical") || begins("paren"))
        return BlockType::Parenthetical;
    if (begins("dialog"))
        return BlockType::Dialogue;
    if (contains("transition"))
        return BlockType::Transition;
    if (begins("shot"))
        return BlockType::Shot;
    // These are tested at the start only, so "scene description" needs its own entry beside
    // "description".
    for (std::string_view prefix : { "action", "general", "description", "scene description" }) {
        if (begins(prefix))
            return BlockType::Action;
    }
    if (begins("lyric"))
        return BlockType::Lyric;
    if (begins("new act") || begins("act break"))
        return BlockType::ActBreak;
    if (begins("end of act"))
        return BlockType::ActEnd;
    return std::nullopt;
}

}
