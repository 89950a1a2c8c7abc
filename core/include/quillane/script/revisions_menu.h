#pragma once

#include <quillane/script/document.h>

#include <optional>
#include <string>
#include <string_view>

namespace quillane::script {

/// What the Script > Scene Numbers and Revisions menus, the revisions button and its status lines
/// show for a document, with the caret in `caret_block_id` when there is one.
struct RevisionsMenu {
    /// Scene numbers and page locks belong to the screen formats only.
    bool scene_numbers_shown = false;
    /// Renumbering keeps locked numbers, so it is offered while the pages are locked.
    bool renumber_enabled = false;
    /// The scene Omit Current Scene would cut; nothing disables the item.
    std::optional<std::string> omit_scene_id;

    bool pages_locked = false;
    /// "Lock Pages and Scene Numbers" or "Unlock Pages".
    std::string lock_item;
    bool lock_item_shown = false;
    /// "Start {Colour} Revision", naming the colour that would come next.
    std::string start_revision_item;
    std::string next_colour;
    bool start_revision_enabled = false;
    bool clear_marks_enabled = false;

    /// "{Colour} rev", "Locked" or "Revisions".
    std::string button;
    /// The open revision's colour id and paper colour, for the button's swatch.
    std::optional<std::string> open_colour;
    std::optional<std::string> swatch;
    std::string lock_status;
    std::string revision_status;
    /// The header printed on pages of the open revision.
    std::optional<std::string> revision_header;
};

RevisionsMenu revisions_menu(Document const&, std::optional<std::string_view> caret_block_id = {});

}
