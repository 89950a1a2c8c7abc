/*
 * Follows notes on a script from adding, replying, editing and resolving to removal, then checks
 * their display order and how they move with edited text. The operations leave the document they
 * are given alone and return a new one, or the same pointer when there is nothing to change, and
 * the tests use that pointer to recognise a call without effect. Positions within a block count an
 * emoji as two, as UTF-16 does.
 */
#include "support/fixed_environment.h"
#include "support/script_builder.h"

#include <quillane/script/notes.h>

#include <gtest/gtest.h>

namespace quillane::script {
namespace {

using testing::block;

constexpr std::string_view at_noon = "2026-01-01T12:00:00.000Z";

class NotesTest : public ::testing::Test {
protected:
    testing::FixedEnvironment environment;
    IdMaker ids { environment };
    // "Lena" sits at 10–14.
    DocumentPtr script = testing::document({ block("s1", BlockType::SceneHeading, "INT. HOUSE - DAY"),
        block("a1", BlockType::Action, "Enter and Lena waits."), block("a2", BlockType::Action, "Rain.") });

    // Imitates an edit to one block. Copying the document copies its block pointers, so replacing
    // an entry leaves the original script as it was. The notes keep their old positions, which is
    // the state keep_notes_anchored has to repair. The text is moved into the matching block, so
    // the id must occur only once.
    DocumentPtr with_text(DocumentPtr const& document, std::string_view id, std::string text)
    {
        Document changed = *document;
        for (auto& entry : changed.blocks) {
            if (entry->id == id)
                entry = block(std::string(id), entry->type, std::move(text));
        }
        return std::make_shared<Document const>(std::move(changed));
    }

    DocumentPtr noted(std::size_t start = 10, std::size_t end = 14)
    {
        return add_note(script, ids, { "a1", start, end }, "Ed", "Who is she?", at_noon).document;
    }
};

TEST_F(NotesTest, adding_a_note_cleans_its_fields)
{
    // A blank author becomes "Writer", and the spaces around the note's text are trimmed.
    Created made = add_note(script, ids, { "a1", 10, 14 }, "   ", "  Who is she?  ", at_noon);
    ASSERT_TRUE(made.document->comments);
    Note const& note = made.document->comments->front();
    EXPECT_EQ(note.id, made.id);
    EXPECT_EQ(note.id.substr(0, 2), "n_");
    EXPECT_EQ(note.quote, "Lena");
    EXPECT_EQ(note.author, "Writer");
    EXPECT_EQ(note.text, "Who is she?");
    EXPECT_EQ(note.at, at_noon);

    Note const& clamped = add_note(script, ids, { "a2", 3, 99 }, "Ed", "x", at_noon).document->comments->front();
    EXPECT_EQ(clamped.start, 3u);
    EXPECT_EQ(clamped.end, 5u);
    EXPECT_EQ(clamped.quote, "n.");
    Note const& reversed = add_note(script, ids, { "a2", 4, 1 }, "Ed", "x", at_noon).document->comments->front();
    EXPECT_EQ(reversed.start, 4u);
    EXPECT_EQ(reversed.end, 4u);
}

TEST_F(NotesTest, notes_that_cannot_be_added_make_nothing)
{
    // The first call names an unknown block and the second has only white space as its text. Both
    // hand back the input document with an empty id, which tells the caller that no note was made.
    for (auto made : { add_note(script, ids, { "zz", 0, 1 }, "Ed", "text", at_noon),
             add_note(script, ids, { "a1", 0, 1 }, "Ed", " \n ", at_noon) }) {
        EXPECT_EQ(made.document, script);
        EXPECT_EQ(made.id, "");
    }
    Document full = *script;
    // A script that already holds 2,000 notes takes no more, even though this one would otherwise
    // be valid.
    full.comments = std::vector<Note>(2'000, Note { .id = "n", .block_id = "a1", .text = "x" });
    auto full_document = std::make_shared<Document const>(std::move(full));
    EXPECT_EQ(add_note(full_document, ids, { "a1", 0, 1 }, "Ed", "more", at_noon).document, full_document);
}

TEST_F(NotesTest, replies_edits_resolution_and_removal)
{
    DocumentPtr document = noted();
    std::string note_id = document->comments->front().id;

    Created reply = reply_to_note(document, ids, note_id, " Mo ", " Lena's sister. ", at_noon);
    ASSERT_EQ(reply.document->comments->front().replies.size(), 1u);
    EXPECT_EQ(reply.document->comments->front().replies[0], (NoteReply { reply.id, "Mo", std::string(at_noon), "Lena's sister." }));
    // These calls use the document from before the reply, which the reply left unchanged, so an
    // equal pointer means that nothing was added.
    EXPECT_EQ(reply_to_note(document, ids, note_id, "Mo", "  ", at_noon).document, document);
    EXPECT_EQ(reply_to_note(document, ids, "zz", "Mo", "Hi", at_noon).document, document);

    // With a reply's id the edit goes to that reply; without one it goes to the note itself.
    DocumentPtr edited = edit_note(reply.document, note_id, "Her sister.", reply.id);
    EXPECT_EQ(edited->comments->front().replies[0].text, "Her sister.");
    EXPECT_EQ(edit_note(edited, note_id, "Who?")->comments->front().text, "Who?");
    // Blank text, an unknown reply and text equal to the present one all leave the document as it
    // is. In particular, an unknown reply id must not fall back to editing the note.
    EXPECT_EQ(edit_note(edited, note_id, "  "), edited);
    EXPECT_EQ(edit_note(edited, note_id, "x", "r_none"), edited);
    EXPECT_EQ(edit_note(edited, note_id, "Her sister.", reply.id), edited);

    DocumentPtr resolved = resolve_note(edited, note_id, true, "", "2026-01-02T00:00:00.000Z");
    EXPECT_EQ(resolved->comments->front().resolved, (NoteResolution { "Writer", "2026-01-02T00:00:00.000Z" }));
    // Reopening removes the whole resolution, name and time included. Reopening a note that is
    // already open changes nothing.
    EXPECT_FALSE(resolve_note(resolved, note_id, false, "", at_noon)->comments->front().resolved);
    EXPECT_EQ(resolve_note(edited, note_id, false, "", at_noon), edited);

    // With a reply's id only that reply is removed, and an unknown one removes nothing, so a wrong
    // reply id can't delete the note.
    DocumentPtr without_reply = remove_note(resolved, note_id, reply.id);
    EXPECT_TRUE(without_reply->comments->front().replies.empty());
    EXPECT_EQ(remove_note(without_reply, note_id, "r_none"), without_reply);
    // The last note gone, the list itself goes.
    EXPECT_FALSE(remove_note(without_reply, note_id)->comments);
    EXPECT_EQ(remove_note(without_reply, "zz"), without_reply);
}

TEST_F(NotesTest, display_order_is_block_then_start_then_time_with_orphans_last)
{
    Document document = *script;
    // The heading note comes first because its block does, despite its later start and date.
    // Within a1, start 0 goes before start 2, and the two notes at 2 are ordered by time. The
    // orphan has one of the earliest dates and still goes last.
    document.comments = std::vector<Note> {
        { .id = "gone", .block_id = "deleted", .start = 0, .at = "2026-01-01" },
        { .id = "late", .block_id = "a1", .start = 2, .at = "2026-01-03" },
        { .id = "rain", .block_id = "a2", .start = 0, .at = "2026-01-01" },
        { .id = "early", .block_id = "a1", .start = 2, .at = "2026-01-02" },
        { .id = "first", .block_id = "a1", .start = 0, .at = "2026-01-09" },
        { .id = "heading", .block_id = "s1", .start = 5, .at = "2026-01-09" },
    };
    std::string order;
    for (ListedNote const& listed : notes_in_display_order(document))
        order += listed.note->id + (listed.orphaned ? "(orphan) " : " ");
    EXPECT_EQ(order, "heading first early late rain gone(orphan) ");
}

TEST_F(NotesTest, notes_stay_on_their_words_when_the_text_changes)
{
    struct Case {
        char const* name;
        std::string new_text;
        std::size_t start;
        std::size_t end;
        std::string quote;
    };
    // The note starts out on "Lena" at 10–14. Five characters before it move it to 15–19, and an
    // emoji moves it by two. Retyping the word as "Marta" stretches the end to 15 and renews the
    // quote. Deleting the word shrinks the range to 10–10, and the old quote stays as the only
    // trace of what the note was about.
    Case const cases[] = {
        { "five characters before it", "Then Enter and Lena waits.", 15, 19, "Lena" },
        { "text after it", "Enter and Lena waits, and waits.", 10, 14, "Lena" },
        { "the word itself retyped", "Enter and Marta waits.", 10, 15, "Marta" },
        { "an emoji before it counts two", "\xF0\x9F\x98\x80" "Enter and Lena waits.", 12, 16, "Lena" },
        { "the word deleted keeps the old quote", "Enter and  waits.", 10, 10, "Lena" },
    };
    DocumentPtr before = noted();
    for (auto const& row : cases) {
        SCOPED_TRACE(row.name);
        // The document from before the edit is needed as well, since the change is found by
        // comparing the old text with the new.
        DocumentPtr after = keep_notes_anchored(*before, with_text(before, "a1", row.new_text));
        Note const& note = after->comments->front();
        EXPECT_EQ(note.start, row.start);
        EXPECT_EQ(note.end, row.end);
        EXPECT_EQ(note.quote, row.quote);
    }
}

TEST_F(NotesTest, keeping_notes_anchored_hands_back_the_new_document_when_none_moves)
{
    DocumentPtr before = noted();
    DocumentPtr other_block = with_text(before, "a2", "Snow.");
    EXPECT_EQ(keep_notes_anchored(*before, other_block), other_block);
    // The full stop that changes lies behind the note's end at 14, so even an edit in the note's
    // own block moves nothing here.
    DocumentPtr text_after = with_text(before, "a1", "Enter and Lena waits!");
    EXPECT_EQ(keep_notes_anchored(*before, text_after), text_after);
}

}
}
