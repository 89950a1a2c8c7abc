/*
 * Re-anchors notes after an edit, then marks revisions on that result against the document before
 * it.
 */
#include <quillane/script/notes.h>
#include <quillane/script/revision_marks.h>
#include <quillane/workspace/user_change.h>

namespace quillane {

script::DocumentPtr settle_user_change(script::Document const& before, script::DocumentPtr const& after)
{
    return script::mark_revisions(before, script::keep_notes_anchored(before, after));
}

}
