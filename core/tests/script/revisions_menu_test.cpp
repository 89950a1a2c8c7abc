/*
 * Builds the state of the Revisions menu from a document and an optional caret block, and checks
 * its item texts, enabled flags, button and status lines. The scripts range from a fresh
 * screenplay through locked pages and an open revision to a full history. No menu action is
 * carried out here; the tests read the description that revisions_menu returns.
 */
#include "script/revision_test_script.h"

#include <quillane/script/revisions_menu.h>

#include <gtest/gtest.h>

namespace quillane::script {
namespace {

using namespace testing;

// Adds a lock with a single page opening at h1 to a copy of the document. The lock is written by
// hand and not made by lock_pages, so the script passed in should contain h1.
DocumentPtr locked(DocumentPtr const& document)
{
    auto out = std::make_shared<Document>(*document);
    out->page_lock = PageLock { "2026-02-01T09:15:00.000Z", { { "1", "h1", std::nullopt, nullptr } }, nullptr };
    return out;
}

TEST(RevisionsMenuTest, a_fresh_screenplay)
{
    RevisionsMenu menu = revisions_menu(*script({ heading("h1"), action("a1") }), "a1");
    EXPECT_TRUE(menu.scene_numbers_shown);
    EXPECT_FALSE(menu.renumber_enabled);
    // The caret is in a1, and the scene offered for omission is the one whose heading stands above
    // it.
    EXPECT_EQ(menu.omit_scene_id, "h1");
    EXPECT_EQ(menu.lock_item, "Lock Pages and Scene Numbers");
    EXPECT_TRUE(menu.lock_item_shown);
    EXPECT_EQ(menu.start_revision_item, "Start Blue Revision");
    EXPECT_TRUE(menu.start_revision_enabled);
    EXPECT_FALSE(menu.clear_marks_enabled);
    EXPECT_EQ(menu.button, "Revisions");
    EXPECT_FALSE(menu.swatch.has_value());
    EXPECT_EQ(menu.lock_status, "Pages are not locked. Lock when the shooting script goes out.");
    EXPECT_EQ(menu.revision_status, "No revision open.");
    EXPECT_FALSE(menu.revision_header.has_value());
}

TEST(RevisionsMenuTest, locked_pages_without_a_revision)
{
    RevisionsMenu menu = revisions_menu(*locked(script({ heading("h1") })));
    // The heading has no number yet, but the lock is enough to enable renumbering; in the unlocked
    // script above it is off.
    EXPECT_TRUE(menu.renumber_enabled);
    // No caret block was passed, so there is no scene to offer.
    EXPECT_FALSE(menu.omit_scene_id.has_value());
    EXPECT_EQ(menu.lock_item, "Unlock Pages");
    EXPECT_EQ(menu.button, "Locked");
    EXPECT_EQ(menu.lock_status, "Pages locked 2026-02-01");
}

TEST(RevisionsMenuTest, an_open_revision_names_its_colour_and_the_next)
{
    // Both the lock and the history are present. The button then names the open colour, where the
    // lock alone would have made it read Locked.
    DocumentPtr document = with_revisions(locked(script({ heading("h1"), marked(action("a1"), "blue-2") })),
        { { "cherry", "2026-02-20" }, { "blue-2", "2026-03-07" } });
    RevisionsMenu menu = revisions_menu(*document);
    EXPECT_EQ(menu.button, "Second Blue rev");
    EXPECT_EQ(menu.open_colour, "blue-2");
    EXPECT_EQ(menu.swatch, "#B7D3FF");
    EXPECT_EQ(menu.revision_status, "Writing Second Blue revisions (2026-03-07). Changes are marked automatically.");
    EXPECT_EQ(menu.revision_header, "SECOND BLUE REVISIONS 3/7/26");
    // The item names the colour that would come next, second pink, and not the one being written.
    EXPECT_EQ(menu.start_revision_item, "Start Second Pink Revision");
    EXPECT_EQ(menu.next_colour, "pink-2");
    EXPECT_TRUE(menu.clear_marks_enabled);
}

TEST(RevisionsMenuTest, novels_and_commercials_have_no_scene_numbers_or_lock)
{
    // The format alone hides these items: the script and the caret are the same as for the fresh
    // screenplay, and a revision can still be started.
    for (FormatId format : { FormatId::Novel, FormatId::Commercial }) {
        RevisionsMenu menu = revisions_menu(*script({ heading("h1"), action("a1") }, format), "a1");
        EXPECT_FALSE(menu.scene_numbers_shown);
        EXPECT_FALSE(menu.omit_scene_id.has_value());
        EXPECT_FALSE(menu.lock_item_shown);
        EXPECT_EQ(menu.start_revision_item, "Start Blue Revision");
    }
}

TEST(RevisionsMenuTest, a_full_history_can_start_no_revision)
{
    RevisionsMenu menu = revisions_menu(*with_revisions(script({}), std::vector<RevisionEntry>(64, { "green-2", "2026-03-07" })));
    EXPECT_FALSE(menu.start_revision_enabled);
    // The history holds 64 entries, the most allowed, so the item is disabled. Its text still
    // names a colour, which stays at second green because none follows it.
    EXPECT_EQ(menu.start_revision_item, "Start Second Green Revision");
}

}
}
