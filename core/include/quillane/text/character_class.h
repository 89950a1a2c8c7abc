#pragma once

// What kind of character one code point is, for the scripts writers use most: Latin (with its
// extensions and Vietnamese), Greek, Cyrillic and Armenian, plus the full-width forms.
namespace quillane::text {

/// The capital of one character, or the character itself: one in, one out, as matching that
/// ignores case compares them ("ß" stays "ß" here, while the capitals of a text spell it "SS").
char32_t simple_upper(char32_t value);

/// The small letter of one character, or the character itself (one in, one out).
char32_t simple_lower(char32_t value);

bool is_letter(char32_t value);
bool is_digit(char32_t value);

/// A capital letter: one that has a different small form.
bool is_upper_case_letter(char32_t value);

}
