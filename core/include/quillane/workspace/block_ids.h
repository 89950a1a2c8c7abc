#pragma once

#include <quillane/script/document.h>
#include <quillane/script/ids.h>

namespace quillane {

/// Gives a new id to every block whose id is missing or already used by an earlier block, so ids
/// stay unique after the editor rebuilt blocks from its paragraphs. A block that came without an
/// id (pasted text) keeps its other fields; a copy of an earlier block (the tail of a split
/// paragraph) also loses its extra fields (extension, dual, scene number…), which belonged to the
/// original. The document itself comes back when every id was fine.
script::DocumentPtr fix_block_ids(script::DocumentPtr const&, script::IdMaker&);

}
