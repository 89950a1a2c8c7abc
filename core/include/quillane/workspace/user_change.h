#pragma once

#include <quillane/script/document.h>

namespace quillane {

/// What every change the writer makes to the script's content goes through before it is stored:
/// notes move with their words, then changed blocks take the open revision's colour. Changes
/// from co-writers, undo and redo, opening a file and the scene-number and revision operations
/// are stored without it. `after` itself comes back when neither touched anything.
script::DocumentPtr settle_user_change(script::Document const& before, script::DocumentPtr const& after);

}
