#pragma once

#include <quillane/script/document.h>

#include <string>

namespace quillane::formats {

/// The document as Fountain text: the title page, then the blocks, lines ending in a line feed.
/// Omitted flags, revision colours, notes in the margin and the spot data are not written.
std::string write_fountain(script::Document const& document);

}
