#pragma once

// What the rule files share: the rule ids, the check of each rule, and small helpers for texts and
// fixes.

#include <quillane/checker/rule.h>
#include <quillane/script/edit_list.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillane::checker {

namespace rule_ids {
inline constexpr std::string_view scene_heading_prefix = "screen/scene-heading-prefix";
inline constexpr std::string_view scene_heading_time = "screen/scene-heading-time";
inline constexpr std::string_view empty_scene = "screen/empty-scene";
inline constexpr std::string_view location_consistency = "screen/location-consistency";
inline constexpr std::string_view extension_format = "screen/extension-format";
inline constexpr std::string_view character_without_dialogue = "screen/character-without-dialogue";
inline constexpr std::string_view orphan_dialogue = "screen/orphan-dialogue";
inline constexpr std::string_view parenthetical_format = "screen/parenthetical-format";
inline constexpr std::string_view dual_dialogue = "screen/dual-dialogue";
inline constexpr std::string_view character_consistency = "screen/character-consistency";
inline constexpr std::string_view character_introduction = "screen/character-introduction";
inline constexpr std::string_view transition_format = "screen/transition-format";
inline constexpr std::string_view transition_overuse = "screen/transition-overuse";
inline constexpr std::string_view action_length = "screen/action-length";
inline constexpr std::string_view we_see = "style/we-see";
inline constexpr std::string_view camera_directions = "style/camera-directions";
inline constexpr std::string_view repeated_word = "style/repeated-word";
inline constexpr std::string_view whitespace = "style/whitespace";
inline constexpr std::string_view adverbs = "style/adverbs";
inline constexpr std::string_view wryly_overuse = "style/wryly-overuse";
inline constexpr std::string_view act_structure = "tv/act-structure";
inline constexpr std::string_view length = "format/length";
inline constexpr std::string_view unbalanced_quotes = "prose/unbalanced-quotes";
inline constexpr std::string_view runtime = "av/runtime";
inline constexpr std::string_view empty_column = "av/empty-column";
inline constexpr std::string_view audio_labels = "av/audio-labels";
}

// Headings and scenes.
void check_scene_heading_prefix(CheckContext&, Issues&);
void check_scene_heading_time(CheckContext&, Issues&);
void check_empty_scene(CheckContext&, Issues&);
void check_location_consistency(CheckContext&, Issues&);
// Cues and speeches.
void check_extension_format(CheckContext&, Issues&);
void check_character_without_dialogue(CheckContext&, Issues&);
void check_orphan_dialogue(CheckContext&, Issues&);
void check_parenthetical_format(CheckContext&, Issues&);
void check_dual_dialogue(CheckContext&, Issues&);
void check_character_consistency(CheckContext&, Issues&);
void check_character_introduction(CheckContext&, Issues&);
// Transitions and action.
void check_transition_format(CheckContext&, Issues&);
void check_transition_overuse(CheckContext&, Issues&);
void check_action_length(CheckContext&, Issues&);
// Style.
void check_we_see(CheckContext&, Issues&);
void check_camera_directions(CheckContext&, Issues&);
void check_repeated_word(CheckContext&, Issues&);
void check_whitespace(CheckContext&, Issues&);
void check_adverbs(CheckContext&, Issues&);
void check_wryly_overuse(CheckContext&, Issues&);
// Format-wide.
void check_act_structure(CheckContext&, Issues&);
void check_length(CheckContext&, Issues&);
void check_unbalanced_quotes(CheckContext&, Issues&);
void check_runtime(CheckContext&, Issues&);
void check_empty_column(CheckContext&, Issues&);
void check_audio_labels(CheckContext&, Issues&);

// Texts. "Blanks" are spaces and tabs; "word characters" are ASCII letters, digits and the
// underscore, as the writer's tools count them.
inline bool is_blank(char c)
{
    return c == ' ' || c == '\t';
}

inline bool is_ascii_letter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

inline bool is_ascii_digit(char c)
{
    return c >= '0' && c <= '9';
}

inline bool is_word_byte(char c)
{
    return is_ascii_letter(c) || is_ascii_digit(c) || c == '_';
}

inline char ascii_upper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

inline char ascii_lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

/// Whether `text` at `at` reads `word` ignoring ASCII case.
bool matches_at(std::string_view text, std::size_t at, std::string_view word);

bool equals_ignoring_ascii_case(std::string_view a, std::string_view b);

/// The end of the run of blanks starting at `at`.
std::size_t skip_blanks(std::string_view text, std::size_t at);

/// Only the ASCII capitals and digits of an upper-case text: "LENA'S KITCHEN" gives "LENASKITCHEN".
std::string letters_and_digits(std::string_view upper);

/// Whether the character at or before a byte offset is a letter or digit in any script, so that a
/// word matched there would run on.
bool letter_or_digit_at(std::string_view text, std::size_t byte_offset);
bool letter_or_digit_before(std::string_view text, std::size_t byte_offset);

/// The first place where `needle` occurs in `haystack` at or after `from` and `accept` agrees, in
/// time linear in both lengths whatever they hold (Knuth, Morris and Pratt).
template<typename Char, typename Accept>
std::optional<std::size_t> find_occurrence(std::basic_string_view<Char> haystack, std::basic_string_view<Char> needle, Accept accept)
{
    if (needle.empty() || needle.size() > haystack.size())
        return std::nullopt;
    std::vector<std::size_t> border(needle.size(), 0);
    for (std::size_t i = 1, k = 0; i < needle.size(); ++i) {
        while (k > 0 && needle[i] != needle[k])
            k = border[k - 1];
        if (needle[i] == needle[k])
            ++k;
        border[i] = k;
    }
    for (std::size_t i = 0, k = 0; i < haystack.size(); ++i) {
        while (k > 0 && haystack[i] != needle[k])
            k = border[k - 1];
        if (haystack[i] == needle[k])
            ++k;
        if (k == needle.size()) {
            std::size_t start = i + 1 - needle.size();
            if (accept(start))
                return start;
            k = border[k - 1];
        }
    }
    return std::nullopt;
}

// Issues and fixes.
Issue block_issue(std::string_view rule_id, Severity, std::string message, script::Block const&, std::vector<Fix> = {});
Issue document_issue(std::string_view rule_id, Severity, std::string message, std::vector<Fix> = {});

/// An update that sets the block's text, carrying its bold, italic and underline along the edit.
script::BlockUpdate set_text(script::BlockPtr const&, std::string new_text);
Fix set_text_fix(std::string label, script::BlockPtr const&, std::string new_text, bool review = false);
Fix make_action_fix(script::Block const&);

}
