#pragma once

#include <quillane/script/document.h>

#include <string>
#include <string_view>

namespace quillane::script {

/// A word as the dictionary keeps it: lower case, the typographic apostrophe made plain, trimmed.
std::string dictionary_word(std::string_view);

/// Adds the word to the script's dictionary, kept sorted and at most 5,000 long. Nothing for an
/// empty word, one already there, or one longer than 64 characters.
DocumentPtr learn_word(DocumentPtr const&, std::string_view word);

/// Removes the word; the dictionary goes when it empties.
DocumentPtr forget_word(DocumentPtr const&, std::string_view word);

}
