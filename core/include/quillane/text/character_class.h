#pragma once

// What kind of character one code point is, by Unicode's character database (tables generated at
// build time), so that every build classifies text alike.
namespace quillane::text {

/// The capital of one character, or the character itself: one in, one out, as matching that
/// ignores case compares them ("ß" stays "ß" here, while the capitals of a text spell it "SS").
char32_t simple_upper(char32_t value);

/// The small letter of one character, or the character itself (one in, one out).
char32_t simple_lower(char32_t value);

/// A letter of any alphabet (Unicode's categories Lu, Ll, Lt, Lm and Lo).
bool is_letter(char32_t value);

/// A digit or other number sign of any alphabet ("7", "٣", "½": categories Nd, Nl and No).
bool is_digit(char32_t value);

/// A combining mark, part of the letter before it (an accent typed apart, a Devanagari vowel sign).
bool is_mark(char32_t value);

/// A capital letter: one that has a different small form.
bool is_upper_case_letter(char32_t value);

}
