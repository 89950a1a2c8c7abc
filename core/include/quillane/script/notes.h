#pragma once

#include <quillane/script/created.h>
#include <quillane/script/document.h>
#include <quillane/script/ids.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillane::script {

/// Where a note sits: a stretch [start, end) of one block's text, in UTF-16 code units.
struct NoteAnchor {
    std::string block_id;
    std::size_t start = 0;
    std::size_t end = 0;
};

/// Adds a note on the anchor, clamped into the block's text. The text is trimmed and cut to 4,000,
/// the author trimmed and cut to 80 ("Writer" when empty); `at` is the ISO time of now. Nothing is
/// made for a missing block, an empty text, or when 2,000 notes exist.
Created add_note(DocumentPtr const&, IdMaker&, NoteAnchor const&, std::string_view author, std::string_view text,
    std::string_view at);

/// Adds a reply to a note; nothing for an unknown note, an empty text, or 200 replies.
Created reply_to_note(DocumentPtr const&, IdMaker&, std::string_view note_id, std::string_view author,
    std::string_view text, std::string_view at);

/// Replaces the text of a reply or, without a reply id, of the note; nothing for an empty text.
DocumentPtr edit_note(DocumentPtr const&, std::string_view note_id, std::string_view text,
    std::optional<std::string_view> reply_id = {});

/// Marks a note resolved by `by` ("Writer" when empty) at `at`, or reopens it.
DocumentPtr resolve_note(DocumentPtr const&, std::string_view note_id, bool resolved, std::string_view by,
    std::string_view at);

/// Removes a reply or, without a reply id, the note.
DocumentPtr remove_note(DocumentPtr const&, std::string_view note_id, std::optional<std::string_view> reply_id = {});

/// A note as the notes panel lists it.
struct ListedNote {
    Note const* note;
    /// Its block is gone; the note is kept.
    bool orphaned;
};

/// The notes in reading order: by their block's place (orphans last), then start, then time.
std::vector<ListedNote> notes_in_display_order(Document const&);

/// Moves the notes of every block whose text changed between the two documents so that they stay on
/// the same words; `after` itself when no note moved.
DocumentPtr keep_notes_anchored(Document const& before, DocumentPtr const& after);

}
