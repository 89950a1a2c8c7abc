/*
 * Adds, answers, edits, resolves, removes, lists and re-anchors the notes pinned to stretches of a
 * document's blocks. Documents are not altered in place: a changing operation returns a copy with
 * a new note list, or the very pointer it was given when nothing changes. A note stores its
 * block's id, a UTF-16 range and a quote of that range. After a text edit, keep_notes_anchored
 * needs the documents before and after it to bring ranges and quotes back in line with the words.
 */
#include <quillane/script/notes.h>
#include <quillane/text/changed_stretch.h>
#include <quillane/text/utf16.h>
#include <quillane/text/whitespace.h>

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace quillane::script {

namespace {

constexpr std::string_view default_author = "Writer";

// Trimming comes before cutting, so leading blanks do not use up the limit. Blank text comes out
// empty, which add_note, reply_to_note and edit_note refuse.
std::string clean_text(std::string_view text)
{
    return std::string(text::cut_utf16(text::trim(text), note_limits::text));
}

std::string clean_author(std::string_view author)
{
    std::string cleaned(text::cut_utf16(text::trim(author), note_limits::author));
    return cleaned.empty() ? std::string(default_author) : cleaned;
}

std::string quote_of(std::string_view text, std::size_t start, std::size_t end)
{
    return std::string(text::cut_utf16(text::utf16_slice(text, start, end), note_limits::quote));
}

// An index in the result proves that document.comments is set, which is why callers dereference it
// without a check of their own.
std::optional<std::size_t> find_note(Document const& document, std::string_view id)
{
    if (!document.comments)
        return std::nullopt;
    auto const& notes = *document.comments;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        if (notes[i].id == id)
            return i;
    }
    return std::nullopt;
}

std::optional<std::size_t> find_reply(Note const& note, std::string_view id)
{
    for (std::size_t i = 0; i < note.replies.size(); ++i) {
        if (note.replies[i].id == id)
            return i;
    }
    return std::nullopt;
}

DocumentPtr with_notes(DocumentPtr const& document, std::vector<Note> notes)
{
    Document changed = *document;
    // An empty list is stored as no list, so comments is unset again once the last note is
    // removed.
    if (notes.empty())
        changed.comments.reset();
    else
        changed.comments = std::move(notes);
    return std::make_shared<Document const>(std::move(changed));
}

// Replaces one note through `change`; the input itself when the note is unknown or stays the same.
template<typename Change>
DocumentPtr change_note(DocumentPtr const& document, std::string_view note_id, Change change)
{
    auto at = find_note(*document, note_id);
    if (!at)
        return document;
    Note note = (*document->comments)[*at];
    // `change` works on a copy and returns false when its target is missing. The comparison
    // catches edits that leave the note equal, so no new document is made for them.
    if (!change(note) || note == (*document->comments)[*at])
        return document;
    std::vector<Note> notes = *document->comments;
    notes[*at] = std::move(note);
    return with_notes(document, std::move(notes));
}


}

Created add_note(DocumentPtr const& document, IdMaker& ids, NoteAnchor const& anchor, std::string_view author,
    std::string_view text, std::string_view at)
{
    auto block = find_block(document->blocks, anchor.block_id);
    std::string cleaned = clean_text(text);
    std::size_t count = document->comments ? document->comments->size() : 0;
    // Refused input returns the same document with an empty id, and does so before ids.make runs,
    // so no id is used up.
    if (!block || cleaned.empty() || count >= note_limits::notes)
        return { document, {} };
    std::string const& block_text = document->blocks[*block]->text;
    std::size_t length = text::utf16_length(block_text);
    Note note;
    note.id = ids.make("n");
    note.block_id = anchor.block_id;
    // The start is capped first because std::clamp needs a lower bound no higher than its upper
    // one. In a block of 10 units, an anchor 12–15 becomes 10–10 and an anchor 7–3 becomes 7–7.
    note.start = std::min(anchor.start, length);
    note.end = std::clamp(anchor.end, note.start, length);
    note.quote = quote_of(block_text, note.start, note.end);
    note.author = clean_author(author);
    note.at = std::string(at);
    note.text = std::move(cleaned);
    // Copied because the note is moved into the list before the id is returned.
    std::string id = note.id;
    std::vector<Note> notes = document->comments.value_or(std::vector<Note> {});
    notes.push_back(std::move(note));
    return { with_notes(document, std::move(notes)), std::move(id) };
}

Created reply_to_note(DocumentPtr const& document, IdMaker& ids, std::string_view note_id, std::string_view author,
    std::string_view text, std::string_view at)
{
    auto found = find_note(*document, note_id);
    std::string cleaned = clean_text(text);
    if (!found || cleaned.empty() || (*document->comments)[*found].replies.size() >= note_limits::replies)
        return { document, {} };
    NoteReply reply { ids.make("r"), clean_author(author), std::string(at), std::move(cleaned) };
    std::string id = reply.id;
    std::vector<Note> notes = *document->comments;
    notes[*found].replies.push_back(std::move(reply));
    return { with_notes(document, std::move(notes)), std::move(id) };
}

DocumentPtr edit_note(DocumentPtr const& document, std::string_view note_id, std::string_view text,
    std::optional<std::string_view> reply_id)
{
    std::string cleaned = clean_text(text);
    // Blank text leaves the note or reply as it was; deleting is the work of remove_note.
    if (cleaned.empty())
        return document;
    return change_note(document, note_id, [&](Note& note) {
        if (!reply_id) {
            note.text = cleaned;
            return true;
        }
        auto reply = find_reply(note, *reply_id);
        if (!reply)
            return false;
        note.replies[*reply].text = cleaned;
        return true;
    });
}

// Resolving a note again replaces the stored name and time, and a blank `by` is stored as the
// default author.
DocumentPtr resolve_note(DocumentPtr const& document, std::string_view note_id, bool resolved, std::string_view by,
    std::string_view at)
{
    return change_note(document, note_id, [&](Note& note) {
        if (resolved)
            note.resolved = NoteResolution { clean_author(by), std::string(at) };
        else
            note.resolved.reset();
        return true;
    });
}

DocumentPtr remove_note(DocumentPtr const& document, std::string_view note_id, std::optional<std::string_view> reply_id)
{
    if (reply_id) {
        return change_note(document, note_id, [&](Note& note) {
            auto reply = find_reply(note, *reply_id);
            if (!reply)
                return false;
            note.replies.erase(note.replies.begin() + static_cast<std::ptrdiff_t>(*reply));
            return true;
        });
    }
    auto at = find_note(*document, note_id);
    if (!at)
        return document;
    std::vector<Note> notes = *document->comments;
    notes.erase(notes.begin() + static_cast<std::ptrdiff_t>(*at));
    return with_notes(document, std::move(notes));
}

// The entries point into document.comments, so the result must not outlive the document.
std::vector<ListedNote> notes_in_display_order(Document const& document)
{
    std::vector<ListedNote> listed;
    if (!document.comments)
        return listed;
    std::unordered_map<std::string_view, std::size_t> positions;
    for (std::size_t i = 0; i < document.blocks.size(); ++i)
        positions.emplace(document.blocks[i]->id, i);
    struct Keyed {
        ListedNote entry;
        std::size_t position;
    };
    std::vector<Keyed> keyed;
    for (Note const& note : *document.comments) {
        auto found = positions.find(note.block_id);
        bool orphaned = found == positions.end();
        // Notes whose block is gone sort after the rest, as blocks.size() is one past the last
        // real position.
        keyed.push_back({ { &note, orphaned }, orphaned ? document.blocks.size() : found->second });
    }
    // Orders by block, then by start, then by `at`, which is compared as plain text. The stable
    // sort leaves full ties in stored order.
    std::stable_sort(keyed.begin(), keyed.end(), [](Keyed const& a, Keyed const& b) {
        if (a.position != b.position)
            return a.position < b.position;
        if (a.entry.note->start != b.entry.note->start)
            return a.entry.note->start < b.entry.note->start;
        return a.entry.note->at < b.entry.note->at;
    });
    for (Keyed const& entry : keyed)
        listed.push_back(entry.entry);
    return listed;
}

// Moves notes along with the edits made between `before` and `after`. A note stays as it is when
// its block is absent from either document or the block's text is the same in both.
DocumentPtr keep_notes_anchored(Document const& before, DocumentPtr const& after)
{
    if (!after->comments)
        return after;
    // The maps hold views of the ids and pointers to the block pointers, so both documents must
    // stay alive while the maps are in use.
    std::unordered_map<std::string_view, BlockPtr const*> old_blocks;
    for (BlockPtr const& block : before.blocks)
        old_blocks.emplace(block->id, &block);
    std::unordered_map<std::string_view, BlockPtr const*> new_blocks;
    for (BlockPtr const& block : after->blocks)
        new_blocks.emplace(block->id, &block);

    std::vector<Note> notes = *after->comments;
    bool moved = false;
    for (Note& note : notes) {
        auto old_block = old_blocks.find(note.block_id);
        auto new_block = new_blocks.find(note.block_id);
        if (old_block == old_blocks.end() || new_block == new_blocks.end())
            continue;
        std::string const& old_text = (*old_block->second)->text;
        std::string const& new_text = (*new_block->second)->text;
        if (old_text == new_text)
            continue;
        std::u16string old_units = text::to_utf16(old_text);
        std::u16string new_units = text::to_utf16(new_text);
        // The texts share `prefix` units at the start and `suffix` units at the end. When "the red
        // car" becomes "the blue car" both are 4, so the changed part is 4–7 in the old text and
        // 4–8 in the new.
        text::ChangedStretch stretch = text::changed_stretch(old_units, new_units);
        auto prefix = static_cast<std::int64_t>(stretch.prefix);
        auto suffix = static_cast<std::int64_t>(stretch.suffix);
        auto old_length = static_cast<std::int64_t>(old_units.size());
        auto new_length = static_cast<std::int64_t>(new_units.size());
        std::int64_t old_tail = old_length - suffix;
        std::int64_t new_tail = new_length - suffix;
        // Negative when the text gets shorter, which is why the lengths are converted to signed
        // values first.
        std::int64_t growth = new_length - old_length;
        auto start = static_cast<std::int64_t>(note.start);
        auto end = static_cast<std::int64_t>(note.end);

        // A start before the change stays, one at or behind the old tail moves by the growth, and
        // one inside falls back to where the change begins. In the example, a note on "car" starts
        // at 8 and moves to 9. Text inserted right at a note's start, where prefix and old_tail
        // meet, pushes the note to the right.
        std::int64_t new_start = start < prefix ? start : start >= old_tail ? start + growth : prefix;
        // The end uses <= where the start uses <, so text inserted right behind a note stays out
        // of it. An end inside the change is widened to new_tail: in the example, a note on "the
        // re", 0–6, becomes 0–8.
        std::int64_t end_candidate = end <= prefix ? end : end >= old_tail ? end + growth : new_tail;
        // Keeps the range from turning round. An empty note at 1 in "ab" has its start moved to 2
        // by the edit to "aXb", while its end stays at 1.
        std::int64_t new_end = std::max(new_start, end_candidate);
        new_start = std::max<std::int64_t>(new_start, 0);
        new_end = std::max<std::int64_t>(new_end, 0);

        std::string quote = quote_of(new_text, static_cast<std::size_t>(new_start), static_cast<std::size_t>(new_end));
        // When the marked words are deleted the new range is empty, and the last quote is kept so
        // that the note still shows which words it was about.
        if (quote.empty())
            quote = note.quote;
        // The quote is compared too, because swapping a word for one of the same length can leave
        // both offsets alone.
        if (static_cast<std::size_t>(new_start) == note.start && static_cast<std::size_t>(new_end) == note.end
            && quote == note.quote)
            continue;
        note.start = static_cast<std::size_t>(new_start);
        note.end = static_cast<std::size_t>(new_end);
        note.quote = std::move(quote);
        moved = true;
    }
    if (!moved)
        return after;
    Document changed = *after;
    changed.comments = std::move(notes);
    return std::make_shared<Document const>(std::move(changed));
}

}
