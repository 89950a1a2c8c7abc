#pragma once

// The sentences of the workspace area that reach the user.
namespace quillane::workspace_messages {

inline constexpr char const* bad_group_key
    = "A change groups as \"type:\" and a block id, \"title\", \"title-page\" or not at all.";

}
