#include <quillane/script/notes.h>
#include <quillane/workspace/user_change.h>

namespace quillane {

script::DocumentPtr settle_user_change(script::Document const& before, script::DocumentPtr const& after)
{
    script::DocumentPtr anchored = script::keep_notes_anchored(before, after);
    // FIXME: mark revisions here, `return mark_revisions(before, anchored);`, once revision marking
    // is in the core. The editor's answer already reports every block whose fields this changes.
    return anchored;
}

}
