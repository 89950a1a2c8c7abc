#pragma once

#include <quillane/formats/import.h>

#include <string>
#include <string_view>

namespace quillane::formats {

/// The bytes as UTF-8 with every invalid sequence replaced by U+FFFD; the number of U+FFFD in the
/// result goes to `replacements` when given.
std::string utf8_with_replacements(std::string_view bytes, std::size_t* replacements = nullptr);

/// Letters of ASCII compared without case.
bool ends_with_ignoring_case(std::string_view text, std::string_view suffix);

/// A reader's generic refusal (no sentence of its own).
inline ReadDocument unreadable() { return ReadDocument::failure(ImportFailure {}); }

inline ReadDocument refused(std::string_view message)
{
    return ReadDocument::failure(ImportFailure { std::string(message) });
}

}
