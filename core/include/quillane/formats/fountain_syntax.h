#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// What a line of Fountain text means. The reader classifies lines with these tests and the writer
// uses the same ones to know when a line needs a forcing mark, so that what is written reads back.
namespace quillane::formats::fountain_syntax {

/// The text with every byte that does not belong to valid UTF-8 replaced by U+FFFD, as the UTF-16
/// helpers count it; nothing when the text is valid already. Cutting marks out of broken text could
/// otherwise join stray bytes into a character and shift every offset after it.
std::optional<std::string> repaired_utf8(std::string_view text);

/// Nothing but white space.
bool is_blank(std::string_view line);

/// The line without white space at its end.
std::string_view trim_end(std::string_view line);

/// The line without white space at its start.
std::string_view trim_start(std::string_view line);

/// The line without white space at either end (a view of it, where the text helpers copy).
std::string_view trim(std::string_view line);

/// INT, EXT, EST, I/E, INT/EXT or INT./EXT, in any case, followed by a period or white space.
///
/// **Example**
///     starts_with_heading_prefix("ext./int. car");  // true, through "EXT."
///     starts_with_heading_prefix("INTERIOR");       // false
bool starts_with_heading_prefix(std::string_view content);

/// A period followed by a letter or a digit: a heading forced by its leading mark.
bool starts_forced_heading(std::string_view content);

/// "FADE IN:", "FADE OUT.", "FADE TO BLACK." or "CUT TO BLACK.", which are transitions wherever they stand.
bool is_fixed_transition(std::string_view content);

/// Capitals, digits, blanks, periods, apostrophes and hyphens (at least one) followed by "TO:".
bool is_capital_transition(std::string_view content);

/// At least one of the capitals A to Z.
bool has_capital_letter(std::string_view text);

/// At least one of the small letters a to z.
bool has_small_letter(std::string_view text);

/// Where the colon of a title page key line is: letters or blanks (at least one), then a colon.
std::optional<std::size_t> title_key_colon(std::string_view line);

/// A key that makes the first lines of a file a title page (the key in lower case).
bool is_known_title_key(std::string_view key);

/// A trailing scene number ("#12A#", with white space around) and where it starts; its characters
/// are ASCII letters, digits, underscores, periods and hyphens.
struct TrailingSceneNumber {
    std::size_t start;
    std::string_view number;
};
std::optional<TrailingSceneNumber> trailing_scene_number(std::string_view content);

}
