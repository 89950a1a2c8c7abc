/*
 * Works out what the revisions menu shows from a document and the caret's block, without changing
 * the document. The settings follow from the page lock, the kind of format and the open revision.
 * The next colour comes from `next_revision_colour`, which `start_revision` calls too, so the
 * colour offered is the one a new revision gets.
 */
#include <quillane/script/omit_scene.h>
#include <quillane/script/revision_history.h>
#include <quillane/script/revision_marks.h>
#include <quillane/script/revision_messages.h>
#include <quillane/script/revisions_menu.h>
#include <quillane/script/script_format.h>
#include <quillane/text/utf16.h>

namespace quillane::script {

RevisionsMenu revisions_menu(Document const& document, std::optional<std::string_view> caret_block_id)
{
    namespace says = revision_messages;
    RevisionsMenu menu;
    // The novel manuscript and the two-column commercial have no scene numbers or page lock.
    bool const screen = script_format(document.format).kind == FormatKind::Screen;
    menu.pages_locked = document.page_lock.has_value();

    menu.scene_numbers_shown = screen;
    menu.renumber_enabled = screen && menu.pages_locked;
    if (screen && caret_block_id)
        menu.omit_scene_id = scene_holding(document.blocks, *caret_block_id);

    menu.lock_item = menu.pages_locked ? says::unlock_pages_item : says::lock_pages_item;
    // A locked document keeps the item whatever its format, so its pages can still be unlocked.
    menu.lock_item_shown = menu.pages_locked || screen;
    RevisionColour const next = next_revision_colour(document);
    menu.next_colour = std::string(next.id);
    menu.start_revision_item = says::start_revision_item(next.name);
    // The same limit as in `start_revision`: once it is reached the item is off, where the call
    // would answer with an error.
    menu.start_revision_enabled = !document.revisions || document.revisions->size() < document_limits::revisions;
    menu.clear_marks_enabled = has_revision_marks(document);

    auto open = open_revision(document);
    if (open) {
        RevisionColour const colour = revision_colour(open->color);
        menu.button = says::open_revision_button(colour.name);
        // Taken from the table entry, so an unknown stored id shows as white here, in step with
        // the name and the swatch.
        menu.open_colour = std::string(colour.id);
        menu.swatch = std::string(colour.hex);
        menu.revision_status = says::writing_revision_status(colour.name, open->date);
        menu.revision_header = revision_header(*open);
    } else {
        menu.button = menu.pages_locked ? says::locked_button : says::revisions_button;
        menu.revision_status = says::no_revision_status;
    }
    menu.lock_status = menu.pages_locked
        ? says::pages_locked_status(text::cut_utf16(document.page_lock->locked_at, 10))
        : says::pages_not_locked_status;
    return menu;
}

}
