#pragma once

#include <quillane/formats/positioned_page.h>
#include <quillane/op_table.h>

#include <optional>

namespace quillane {

/// Pages as the interface's PDF reader hands them over. Anything beyond what a script could hold is
/// taken for a hostile file and refused as a whole (nothing).
std::optional<formats::PositionedPages> positioned_pages_from_json(Json const& list);

}
