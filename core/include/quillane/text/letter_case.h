#pragma once

#include <string>
#include <string_view>

// Upper and lower case for the scripts writers use most: Latin (with its extensions and Vietnamese),
// Greek, Cyrillic and Armenian, plus the full-width forms. Other characters are left as they are.
namespace quillane::text {

/// The text in capitals, as a heading or a cue is shown ("ß" becomes "SS").
std::string to_upper(std::string_view utf8);

std::string to_lower(std::string_view utf8);

/// The capital of one character, or the character itself (one character in, one out).
char32_t upper_of(char32_t value);

/// The small letter of one character, or the character itself (one character in, one out).
char32_t lower_of(char32_t value);

bool is_letter(char32_t value);
bool is_digit(char32_t value);

/// A capital letter: one that has a different small form.
bool is_upper_case_letter(char32_t value);

}
