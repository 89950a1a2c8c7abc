#pragma once

#include <quillane/script/document.h>

#include <optional>
#include <string>
#include <string_view>

namespace quillane::script {

/// What a cue or a scene heading being typed may complete to: the first known cue name (in
/// character-code order) or heading up to its " - " (in script order, only those naming a
/// location) that starts with the typed text upper case and differs from it. Nothing for an
/// empty text or another block type.
///
/// **Example**
///     offer_completion(document, BlockType::Character, "le");  // "LENA" when LENA speaks
std::optional<std::string> offer_completion(Document const&, BlockType, std::string_view text);

}
