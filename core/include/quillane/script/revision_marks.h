#pragma once

#include <quillane/script/document.h>

namespace quillane::script {

/// Marks what changed between two documents with the open revision's colour: every new block, every
/// block whose fields differ (other than its mark), and, for each block that is gone, the nearest
/// surviving block before it (or after it when none is before), so a deletion leaves a mark where it
/// happened. Returns `next` itself without an open revision or when no mark changes.
DocumentPtr mark_revisions(Document const& previous, DocumentPtr const& next);

/// Removes every block's revision mark; the history stays.
DocumentPtr clear_revision_marks(DocumentPtr const&);

/// Some block carries a revision mark.
bool has_revision_marks(Document const&);

}
