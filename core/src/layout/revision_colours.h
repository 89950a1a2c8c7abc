#pragma once

#include <quillane/script/page_lock.h>

#include <optional>
#include <string>
#include <string_view>

// FIXME: the revision colours and the revision header belong to the script's revisions; use theirs
// (script/revision_colour.h, script/revision_history.h) once they are in, and drop this file.
namespace quillane::layout {

/// The colour's position in the revision sequence, White 0 … Second Green 12; an unknown id counts
/// as White.
int revision_rank(std::string_view colour_id);

/// "BLUE REVISIONS 3/7/26"; nothing when the entry's date can't be read.
std::optional<std::string> revision_header_text(script::RevisionEntry const&);

}
