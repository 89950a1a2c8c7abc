#pragma once

#include <quillane/script/edit_list.h>

#include <nlohmann/json.hpp>

#include <vector>

namespace quillane::script {

/// An edit list as `document.applyEdits` reads it: `{kind: "update", blockId, changes}`,
/// `{kind: "delete", blockId}` and `{kind: "insert", afterId, block}`; a field an update clears is
/// null.
nlohmann::ordered_json edits_to_json(std::vector<BlockEdit> const&);

}
