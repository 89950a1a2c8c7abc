#pragma once

#include <quillane/script/document.h>
#include <quillane/script/document_outcome.h>

#include <optional>
#include <string>
#include <string_view>

namespace quillane::script {

/// Cuts a scene while reserving its number: the heading is marked omitted and keeps its text and
/// number, and the blocks of the scene after it are removed. The scene ends at the next scene
/// heading, or at an act break, act end, section or page break, which belong to the script's
/// structure rather than to the scene. Fails with "Not a scene heading" for any other block; an
/// unknown id changes nothing.
DocumentOutcome omit_scene(DocumentPtr const&, std::string_view heading_id);

/// The heading of the scene that holds the block: the nearest heading at or before it, when no end
/// of a scene lies between them.
std::optional<std::string> scene_holding(Blocks const&, std::string_view block_id);

}
