#pragma once

#include <optional>
#include <string>
#include <string_view>

// The shapes the layout reader recognises in printed lines. Each is a single pass over the text:
// imported lines may be megabytes long, and a backtracking matcher recurses per character.
namespace quillane::formats::layout_patterns {

bool is_ascii_space(char);
bool is_ascii_upper(char);
bool is_ascii_lower(char);
bool is_ascii_digit(char);

/// Whether the text starts with `prefix`, ignoring the case of ASCII letters.
bool starts_with_ignoring_case(std::string_view text, std::string_view prefix);
/// Whether the text holds `part`, ignoring the case of ASCII letters.
bool contains_ignoring_case(std::string_view text, std::string_view part);
bool equals_ignoring_case(std::string_view text, std::string_view other);

/// At least one capital A to Z and no small letter a to z.
bool in_capitals(std::string_view);
bool has_small_letter(std::string_view);

enum class Letters {
    Capitals,
    AnyCase,
};

/// Where the scene number the text begins with ends ("12", "12A", "A1", "2-B"), or 0 when it begins
/// with none.
std::size_t scene_number_end(std::string_view, Letters);

/// An optional scene number, then INT, EXT, EST, I/E or a combination, then a period or white space.
bool starts_with_heading(std::string_view);

/// A heading printed with its scene number: "12A INT. HOUSE - DAY 12A".
struct NumberedHeading {
    std::string number;
    std::string heading;
};
std::optional<NumberedHeading> numbered_heading(std::string_view);

/// The whole text is a scene number: "12", "12A", "A1", "2-B".
bool is_scene_number(std::string_view);

/// CUT TO:, FADE OUT., DISSOLVE TO:, THE END… (capitals as written).
bool is_transition(std::string_view);
/// TEASER, COLD OPEN, TAG, ACT ONE, ACT IV… (capitals as written).
bool is_act_break(std::string_view);
/// Page numbers, (MORE), CONTINUED:, (CONT'D), PAGE 3 OF 90.
bool is_page_furniture(std::string_view);
/// A capital, then capitals, spaces, periods, apostrophes and hyphens, then one optional group in
/// parentheses.
bool has_cue_shape(std::string_view);

/// The heading of a commercial's picture column ("VIDEO", "Visuals:") and of its sound column
/// ("AUDIO", "VO/SFX").
bool is_video_heading(std::string_view cell);
bool is_audio_heading(std::string_view cell);
/// The seconds between the two times of a cell that holds a range ("0:05-0:12"), when more than 0
/// and less than 600.
std::optional<double> time_range_seconds(std::string_view cell);

}
