#pragma once

#include <quillane/script/document.h>

#include <optional>
#include <string>

namespace quillane::script {

/// Why a changed document could no longer be stored and read back: a block grown past what the
/// document reader takes (text, AUDIO column, style runs, cue extension, scene number) or a script
/// of too many blocks. Every operation that makes a document asks this before keeping it, and on a
/// refusal keeps nothing. Only blocks that aren't `before`'s own are looked at, so a keystroke costs
/// one block.
std::optional<std::string> outgrown_limit(Document const& before, Document const& after);

}
