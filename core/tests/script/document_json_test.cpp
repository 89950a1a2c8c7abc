/*
 * Pins down the exact JSON text of blocks and documents, member order included. Values are built
 * in memory and go through block_to_json, document_to_json or document_json_text. Optional members
 * are written when they are set, even to false or to an empty list, and left out when they are
 * not, so a changed default or order shows up as a text mismatch.
 */
#include <quillane/script/document_json.h>

#include <gtest/gtest.h>

namespace quillane::script {
namespace {

// Documents hold blocks through pointers to const, so a block has to be complete before it is
// handed over here.
BlockPtr make(Block block)
{
    return std::make_shared<Block const>(std::move(block));
}

TEST(DocumentJsonTest, a_minimal_document_writes_only_its_four_fields)
{
    // The format is not set here: a new Document starts as a feature. The title page and the
    // blocks are written even when empty.
    Document document;
    document.id = "doc_1";
    EXPECT_EQ(document_json_text(document), R"({"id":"doc_1","format":"feature","titlePage":{},"blocks":[]})");
}

TEST(DocumentJsonTest, block_fields_follow_the_reader_order_and_false_flags_stay)
{
    Block cue { .id = "b_2", .type = BlockType::Character, .text = "LENA" };
    // Set first but written last: output order does not follow the order of assignment. The
    // style's unset italic is left out, unlike dual, which was set to false.
    cue.styles = { { .start = 0, .end = 2, .bold = true, .underline = true } };
    cue.extension = "V.O.";
    cue.dual = false;
    cue.revision = "blue";
    Block heading { .id = "b_1", .type = BlockType::SceneHeading, .text = "INT. HOUSE - DAY" };
    heading.scene_number = "12A";
    heading.omitted = false;
    heading.depth = 2;
    Block row { .id = "b_3", .type = BlockType::AvRow, .text = "" };
    row.audio = "VO: ";
    // A whole number held as a double is written as 5 and not 5.0, while 2.5 below keeps its
    // fraction.
    row.seconds = 5.0;
    Block half { .id = "b_4", .type = BlockType::AvRow, .text = "x" };
    half.seconds = 2.5;
    EXPECT_EQ(block_to_json(cue).dump(),
        R"({"id":"b_2","type":"character","text":"LENA","extension":"V.O.","dual":false,"revision":"blue",)"
        R"("styles":[{"start":0,"end":2,"bold":true,"underline":true}]})");
    EXPECT_EQ(block_to_json(heading).dump(),
        R"({"id":"b_1","type":"scene_heading","text":"INT. HOUSE - DAY","sceneNumber":"12A","depth":2,"omitted":false})");
    EXPECT_EQ(block_to_json(row).dump(), R"({"id":"b_3","type":"av_row","text":"","audio":"VO: ","seconds":5})");
    EXPECT_EQ(block_to_json(half).dump(), R"({"id":"b_4","type":"av_row","text":"x","seconds":2.5})");
}

TEST(DocumentJsonTest, every_part_in_table_order_with_unknown_keys_kept)
{
    Document document;
    document.id = "doc_1";
    document.format = FormatId::Commercial;
    document.title_page.title = "Spot";
    document.title_page.authors = std::vector<std::string> { "A", "B" };
    document.title_page.draft_date = "Blue";
    // extra becomes a nested object under its own key, whereas the entries of other are written
    // straight into titlePage after the known members.
    document.title_page.extra = { { { "Copyright", "c 2026" } } };
    document.title_page.other = { { "notes", "kept" } };
    document.blocks = { make({ .id = "b_1", .type = BlockType::AvRow, .text = "OPEN" }) };
    document.spot = SpotInfo { .length = 30, .client = "Acme", .ad_code = "ABCD1234" };
    // continued appears for the second page alone, since the first does not set it.
    document.page_lock = PageLock { .locked_at = "2026-01-01T00:00:00.000Z",
        .pages = { { .label = "1", .first_block_id = "b_1" }, { .label = "2", .first_block_id = "b_1", .continued = true } } };
    document.revisions = std::vector<RevisionEntry> { { "blue", "2026-01-02" } };
    document.dictionary = std::vector<std::string> { "lena" };
    Note note { .id = "n_1", .block_id = "b_1", .start = 0, .end = 4, .quote = "OPEN", .author = "Writer",
        .at = "2026-01-01T00:00:00.000Z", .text = "Tighter." };
    // Replies and the resolution are filled by position, so reordering those struct members would
    // change what is written: id, author, time and text for a reply, then who and when for a
    // resolution.
    note.replies = { { "r_1", "Ed", "2026-01-02T00:00:00.000Z", "Agreed." } };
    note.resolved = NoteResolution { "Ed", "2026-01-03T00:00:00.000Z" };
    document.comments = std::vector<Note> { note };
    document.beats = std::vector<Beat> { { .id = "beat_1", .text = "Hook", .x = 10, .y = 20.5, .color = "sky", .scene_id = "b_1" } };

    EXPECT_EQ(document_json_text(document),
        R"({"id":"doc_1","format":"commercial",)"
        R"("titlePage":{"title":"Spot","authors":["A","B"],"draftDate":"Blue","extra":{"Copyright":"c 2026"},"notes":"kept"},)"
        R"("blocks":[{"id":"b_1","type":"av_row","text":"OPEN"}],)"
        R"("spot":{"length":30,"client":"Acme","adCode":"ABCD1234"},)"
        R"("pageLock":{"lockedAt":"2026-01-01T00:00:00.000Z","pages":[{"label":"1","firstBlockId":"b_1"},)"
        R"({"label":"2","firstBlockId":"b_1","continued":true}]},)"
        R"("revisions":[{"color":"blue","date":"2026-01-02"}],"dictionary":["lena"],)"
        R"("comments":[{"id":"n_1","blockId":"b_1","start":0,"end":4,"quote":"OPEN","author":"Writer",)"
        R"("at":"2026-01-01T00:00:00.000Z","text":"Tighter.","replies":[{"id":"r_1","author":"Ed",)"
        R"("at":"2026-01-02T00:00:00.000Z","text":"Agreed."}],"resolved":{"by":"Ed","at":"2026-01-03T00:00:00.000Z"}}],)"
        R"("beats":[{"id":"beat_1","text":"Hook","x":10,"y":20.5,"color":"sky","sceneId":"b_1"}]})");
}

TEST(DocumentJsonTest, a_present_but_empty_optional_list_is_written)
{
    Document document;
    document.id = "d";
    // Present but empty, which is not the same as unset: the minimal document above writes no
    // dictionary member at all.
    document.dictionary = std::vector<std::string> {};
    EXPECT_EQ(document_json_text(document), R"({"id":"d","format":"feature","titlePage":{},"blocks":[],"dictionary":[]})");
}

// The text is written without building the JSON value first; it must be that value's text exactly,
// escapes and repaired UTF-8 included.
TEST(DocumentJsonTest, the_text_is_the_json_values_text)
{
    // Covers quotes, backslashes, control characters, DEL, characters of two to four bytes, and
    // invalid UTF-8. The lone \xC3 is followed by a space where a continuation byte belongs, and
    // \xFF and \xFE cannot occur in UTF-8.
    std::string const texts[] = { "plain words", "say \"hi\"", "back\\slash", "tab\there\nline", "bell\x07",
        "del\x7F", "caf\xC3\xA9 \xE2\x80\x94 \xF0\x9F\x8E\xAC", "broken \xC3 and \xFF\xFE", "" };
    Document document;
    document.id = "doc_\"1";
    document.title_page.title = "T\xC3\xA9";
    int n = 0;
    // n runs from 1 to 9, so both flags and seconds take both of their values: block 1 has neither
    // flag true and block 6 has both. The sample goes into four string fields, which tests the
    // escaping in each of them.
    for (auto const& text : texts) {
        Block block { .id = "b_" + std::to_string(++n), .type = BlockType::Dialogue, .text = text };
        block.extension = text;
        block.scene_number = text;
        block.audio = text;
        block.revision = "pink";
        block.dual = n % 2 == 0;
        block.omitted = n % 3 == 0;
        block.depth = n;
        block.seconds = n % 2 == 0 ? 2.5 : 7.0;
        block.styles = { { .start = 0, .end = 3, .italic = true }, { .start = 3, .end = 9, .bold = true, .underline = true } };
        document.blocks.push_back(make(std::move(block)));
    }
    // A block with nothing but its required fields, to cover the case where every optional one is
    // skipped.
    document.blocks.push_back(make({ .id = "bare", .type = BlockType::Action, .text = "Rain." }));
    document.dictionary = std::vector<std::string> { "lena" };
    document.beats = std::vector<Beat> { { .id = "beat_1", .text = "Hook", .x = 10, .y = 20.5 } };

    // The arguments ask for no indentation, non-ASCII characters left as they are, and invalid
    // bytes replaced by U+FFFD. With the default error handler, dump would throw on the broken
    // sample.
    EXPECT_EQ(document_json_text(document),
        document_to_json(document).dump(-1, ' ', false, OrderedJson::error_handler_t::replace));
}

}
}
