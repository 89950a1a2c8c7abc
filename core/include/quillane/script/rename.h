#pragma once

#include <quillane/script/document.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace quillane::script {

struct CharacterRename {
    /// The input document itself when nothing changed.
    DocumentPtr document;
    /// Cues renamed plus occurrences replaced in the text.
    std::size_t count = 0;
};

/// Renames a character across the script: every cue with the old name key, and the name wherever it
/// stands as a word in action, dialogue and the other texts (scene headings and page breaks stay).
/// Each replacement takes the case of what it replaces, and styles stay on the retyped word.
///
/// **Example**
///     rename_character(document, "Theo", "Teddy");  // THEO → TEDDY, Theo's → Teddy's, Theodore stays
CharacterRename rename_character(DocumentPtr const& document, std::string_view old_name, std::string_view new_name);

struct NameReplacement {
    std::string text;
    std::size_t count = 0;
};

/// Replaces each whole-word occurrence of `old_key` (upper case) in one text, ignoring case; an
/// occurrence right after an apostrophe is part of another word and stays.
NameReplacement replace_name(std::string_view text, std::string_view old_key, std::string_view new_name);

}
