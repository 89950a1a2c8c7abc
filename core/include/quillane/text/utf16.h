#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text is stored as UTF-8, but every position and length the user, a stored file or a co-writer sees
// counts UTF-16 code units (the web's strings). These helpers are the one place where the two meet.
// Bytes that are not valid UTF-8 count as one code unit each (they read as U+FFFD).
namespace quillane::text {

/// The length of a text in UTF-16 code units.
std::size_t utf16_length(std::string_view utf8);

/// The byte offset of a UTF-16 offset, clamped to the end. An offset that falls between the two
/// halves of a surrogate pair means the start of that character.
std::size_t byte_offset(std::string_view utf8, std::size_t utf16_offset);

/// The UTF-16 offset of a byte offset, clamped to the end. A byte offset inside a character means
/// the start of that character.
std::size_t utf16_offset(std::string_view utf8, std::size_t byte_offset);

/// The part of a text between two UTF-16 offsets (clamped; an end before the start gives nothing).
///
/// **Example**
///     utf16_slice("a😀b", 1, 3);  // "😀"
std::string_view utf16_slice(std::string_view utf8, std::size_t utf16_start, std::size_t utf16_end);

/// The text cut to at most `max_utf16` code units, never splitting a character.
std::string_view cut_utf16(std::string_view utf8, std::size_t max_utf16);

/// The text as UTF-16 code units, for algorithms that walk code units as the web does.
std::u16string to_utf16(std::string_view utf8);

/// UTF-16 code units back to UTF-8; a lone surrogate becomes U+FFFD.
std::string to_utf8(std::u16string_view utf16);

}
