/*
 * Feeds one cache a series of related documents and checks that what it remembers never shows in
 * the result. After an edit, the JSON text of the cached pagination is compared with that of a
 * pagination made from scratch. Each cache is first filled with the unedited document, as the
 * later calls would otherwise have nothing old to reuse.
 */
#include "layout/layout_fixture.h"

#include <quillane/layout/pagination_cache.h>
#include <quillane/layout/pagination_json.h>

#include <gtest/gtest.h>

namespace quillane::layout {

namespace {

using testing::Script;
using testing::lines;
using testing::sentences_text;

// Copies the document and the one block at `index`, which must exist. The other blocks stay shared
// with the original, and the original itself keeps its text.
script::DocumentPtr with_block(script::DocumentPtr const& document, std::size_t index, std::string text)
{
    auto changed = std::make_shared<script::Block>(*document->blocks[index]);
    changed->text = std::move(text);
    auto next = std::make_shared<script::Document>(*document);
    next->blocks[index] = changed;
    return next;
}

TEST(PaginationCache, the_same_document_gives_the_same_result_without_work)
{
    Script script;
    script.heading("INT. HALL - DAY").action("Lena waits.");
    auto document = script.document();
    PaginationCache cache;
    auto first = cache.pagination(document);
    EXPECT_EQ(cache.pagination(document), first);
    EXPECT_EQ(cache.pagination_json(document), cache.pagination_json(document));
}

TEST(PaginationCache, a_one_block_edit_gives_exactly_what_a_fresh_pagination_gives)
{
    Script script;
    for (int scene = 0; scene < 12; ++scene) {
        script.heading("INT. ROOM " + std::to_string(scene) + " - DAY")
            .action(sentences_text(6, 12, 9))
            .cue("LENA")
            .say(sentences_text(5, 6, 5))
            .cue("THEO", "O.S.")
            .say("Over here.");
    }
    auto document = script.document();
    PaginationCache cache;
    // The result is dropped; the call is here for the state it leaves in the cache.
    cache.pagination(document);
    // Growing the first scene's action pushes every later page break along.
    auto edited = with_block(document, 1, sentences_text(9, 12, 9));
    EXPECT_EQ(pagination_json_text(*cache.pagination(edited)), pagination_json_text(paginate(edited)));
    auto undone = with_block(edited, 1, document->blocks[1]->text);
    // The undone document holds a new block object with the old text, so it must print like the
    // original.
    EXPECT_EQ(pagination_json_text(*cache.pagination(undone)), pagination_json_text(paginate(document)));
}

TEST(PaginationCache, a_change_of_format_lays_every_block_out_again)
{
    Script script;
    script.heading("INT. HALL - DAY").action("lena waits.");
    auto document = script.document();
    PaginationCache cache;
    cache.pagination(document);
    // The copy shares its blocks with the original, so the format is all that differs.
    auto multi = std::make_shared<script::Document>(*document);
    multi->format = script::FormatId::TvMultiCam;
    EXPECT_EQ(cache.pagination(multi)->pages[0].lines[2].text, "LENA WAITS.");
}

}

}
