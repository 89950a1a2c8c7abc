/*
 * Checks how the fields of the title page dialog are written into a script's title page. Each test
 * builds a document with a given page through with_page, applies some fields with set_title_page
 * and looks at the page that results. Fields that are not given leave the stored values alone, and
 * when nothing changes the same document pointer comes back.
 */
#include "support/script_builder.h"

#include <quillane/script/title_page_editor.h>

#include <gtest/gtest.h>

namespace quillane::script {
namespace {

using Extras = std::vector<std::pair<std::string, std::string>>;

// Documents are shared as constants, so this copies one, changes the copy and wraps it anew.
DocumentPtr with_page(TitlePage page)
{
    Document document = *testing::document({});
    document.title_page = std::move(page);
    return std::make_shared<Document const>(std::move(document));
}

TEST(TitlePageEditorTest, the_dialog_fields_replace_the_page)
{
    TitlePage page;
    page.title = "Old";
    page.other = { { "notes", "kept" } };
    DocumentPtr before = with_page(page);
    DocumentPtr after = set_title_page(before, { .title = "Rain", .credit = "Written by", .writers = "Ana Ruiz\nBo Lee",
        .draft_date = "First draft", .contact = "ana@example.com\n555 0100", .notice = "Registered WGA" });
    TitlePage const& result = after->title_page;
    EXPECT_EQ(result.title, "Rain");
    EXPECT_EQ(result.authors, (std::vector<std::string> { "Ana Ruiz", "Bo Lee" }));
    // No source was given and the page had none, so it stays absent.
    EXPECT_FALSE(result.source);
    EXPECT_EQ(result.contact, "ana@example.com\n555 0100");
    EXPECT_EQ(result.extra, (Extras { { "Copyright", "Registered WGA" } }));
    // Entries in other have no field in the dialog and must survive an edit of the page.
    EXPECT_EQ(result.other, page.other);
}

TEST(TitlePageEditorTest, an_empty_writers_field_stores_no_authors)
{
    DocumentPtr after = set_title_page(with_page({}), { .writers = "" });
    // An absent list would not compare equal here, so the field must be present and empty, and
    // must not hold one empty name.
    EXPECT_EQ(after->title_page.authors, std::vector<std::string> {});
}

TEST(TitlePageEditorTest, emptying_the_notice_removes_only_that_extra)
{
    TitlePage page;
    page.extra = Extras { { "revision", "Blue" }, { "Copyright", "(c) 2026" } };
    DocumentPtr before = with_page(page);
    // Both calls start from the same unchanged document, so the second replaces the old notice and
    // does not add one back after the removal.
    EXPECT_EQ(set_title_page(before, { .notice = "" })->title_page.extra, (Extras { { "revision", "Blue" } }));
    EXPECT_EQ(set_title_page(before, { .notice = "WGA" })->title_page.extra,
        (Extras { { "revision", "Blue" }, { "Copyright", "WGA" } }));
}

TEST(TitlePageEditorTest, the_same_fields_hand_back_the_document)
{
    TitlePage page;
    page.title = "Rain";
    DocumentPtr before = with_page(page);
    EXPECT_EQ(set_title_page(before, { .title = "Rain" }), before);
    // There is no notice to remove, and the title, which is not given, stays "Rain", so this too
    // is no change.
    EXPECT_EQ(set_title_page(before, { .notice = "" }), before);
}

TEST(TitlePageEditorTest, texts_are_cut_to_what_a_saved_script_may_hold)
{
    std::string many;
    for (int i = 0; i < 25; ++i)
        many += "Writer\n";
    // Long input is shortened without an error: 2,100 characters become 2,000, and the 25 names
    // become 20.
    DocumentPtr after = set_title_page(with_page({}), { .title = std::string(2'100, 't'), .writers = many });
    EXPECT_EQ(after->title_page.title->size(), 2'000u);
    EXPECT_EQ(after->title_page.authors->size(), 20u);
}

}
}
