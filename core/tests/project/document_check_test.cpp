/*
 * Holds check_document, which works on a Document in memory, to the results of read_document,
 * which works on JSON. A document is written to JSON and read back, then checked directly, and the
 * two outcomes are compared as text. A refusal must therefore match in wording, and a repair must
 * match in the written result. One test damages a small hand-built document in a table of ways;
 * the other puts documents parsed from a corpus of Fountain and FDX files through the same
 * comparison.
 */
#include "support/fixed_environment.h"

#include <quillane/formats/fdx_reader.h>
#include <quillane/formats/fountain_reader.h>
#include <quillane/project/document_check.h>
#include <quillane/project/document_reader.h>
#include <quillane/script/document_json.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace quillane::project {
namespace {

using script::Block;
using script::BlockType;
using script::Document;

// The written document, or the sentence that refuses it.
std::string outcome(ReadResult<script::DocumentPtr> const& read)
{
    // The prefix keeps a refusal apart from written JSON, since callers compare the two as plain
    // strings.
    return read ? script::document_json_text(*read.value()) : "refused: " + read.error();
}

// Checking a document on the model must give what writing its JSON and reading it back gives.
void expect_as_through_json(script::DocumentPtr const& document)
{
    std::string through_json = outcome(read_document(script::document_to_json(*document)));
    // Text is compared, not pointers, so the check may hand back the same document or a repaired
    // copy.
    EXPECT_EQ(outcome(check_document(document)), through_json);
}

// The ids b1 to b4 are distinct, and the table's changes reach the blocks by index: index 1 is b2,
// the action the sample note points to.
Document small_document()
{
    Document document;
    document.id = "doc_1";
    auto add = [&](std::string id, BlockType type, std::string text) {
        Block block;
        block.id = std::move(id);
        block.type = type;
        block.text = std::move(text);
        document.blocks.push_back(std::make_shared<Block const>(std::move(block)));
    };
    add("b1", BlockType::SceneHeading, "INT. KITCHEN - NIGHT");
    add("b2", BlockType::Action, "Rain needles the window.");
    add("b3", BlockType::Character, "LENA");
    add("b4", BlockType::Dialogue, "You came back.");
    return document;
}

// Blocks are held through pointers to const, so a change needs a fresh copy put in the slot. The
// reference relies on that slot keeping the copy: a second call for the same index replaces it,
// and the earlier reference must not be used after that.
Block& block(Document& document, std::size_t index)
{
    auto copy = std::make_shared<Block>(*document.blocks[index]);
    document.blocks[index] = copy;
    return *copy;
}

TEST(DocumentCheck, GivesWhatTheReaderGivesForTheDocumentsJson)
{
    using Change = std::function<void(Document&)>;
    std::string long_text(script::block_limits::text + 1, 'a');
    // A well-formed note on b2: 0 to 4 covers "Rain", the same text as its quote. Cases that need
    // a bad note copy this one and spoil a single field.
    script::Note note { "n1", "b2", 0, 4, "Rain", "Ann", "2024-05-01T10:00:00Z", "Shorter?", {}, std::nullopt };
    struct Case {
        char const* name;
        Change change;
    };
    Case const cases[] = {
        { "clean", [](Document&) { } },
        { "empty block id", [](Document& d) { block(d, 1).id.clear(); } },
        { "text too long", [&](Document& d) { block(d, 1).text = long_text; } },
        { "scene number too long", [](Document& d) { block(d, 0).scene_number = std::string(17, '1'); } },
        { "depth out of range", [](Document& d) { block(d, 1).depth = 7; } },
        { "unknown revision colour", [](Document& d) { block(d, 1).revision = "mauve"; } },
        { "negative duration", [](Document& d) { block(d, 1).seconds = -1; } },
        { "duration not a number", [](Document& d) { block(d, 1).seconds = std::nan(""); } },
        { "two faults: the first block's is named", [&](Document& d) {
             // The later block is spoiled first, so it is the order of the blocks, not of the
             // edits, that decides which fault is named.
             block(d, 3).depth = 0;
             block(d, 1).text = long_text;
         } },
        { "shared block id", [](Document& d) { block(d, 3).id = "b1"; } },
        { "style runs overlapping, past the end, and without a flag", [](Document& d) {
             // The text is 24 characters long, so 400 lies past its end; 5 to 6 carries no flag,
             // 30 to 10 runs backwards, and the first two runs overlap from 2 to 4.
             block(d, 1).styles = { { 0, 4, true, false, false }, { 2, 9, true, true, false }, { 5, 6 },
                 { 20, 400, false, false, true }, { 30, 10, true } };
         } },
        { "style runs already normal", [](Document& d) { block(d, 1).styles = { { 0, 4, false, true, false } }; } },
        { "title page field too long", [](Document& d) { d.title_page.credit = std::string(5'000, 'c'); } },
        { "title page extras with a repeated key", [](Document& d) {
             d.title_page.extra = { { { "Copyright", "2023" }, { "Notes", "n" }, { "Copyright", "2024" } } };
         } },
        { "too many authors", [](Document& d) { d.title_page.authors = std::vector<std::string>(1'000, "Ann"); } },
        { "spot of no length", [](Document& d) { d.spot = script::SpotInfo { .length = 0 }; } },
        { "revision of an unknown colour", [](Document& d) {
             d.revisions = std::vector<script::RevisionEntry> { { "blue", "2024-05-01" }, { "plaid", "2024-05-02" } };
         } },
        { "blank dictionary word", [](Document& d) { d.dictionary = std::vector<std::string> { "Lena", "  " }; } },
        { "note", [&](Document& d) { d.comments = std::vector { note }; } },
        { "note at no date", [&](Document& d) {
             auto undated = note;
             undated.at = "yesterday";
             d.comments = std::vector { undated };
         } },
        { "note ending before it starts", [&](Document& d) {
             auto backwards = note;
             backwards.start = 5;
             d.comments = std::vector { backwards };
         } },
        { "beat of an unknown colour", [](Document& d) {
             d.beats = std::vector { script::Beat { "bt1", "She returns", 10, 20, "plaid", std::nullopt } };
         } },
        { "beat off the board", [](Document& d) {
             d.beats = std::vector { script::Beat { "bt1", "She returns", -1, 20, std::nullopt, std::nullopt } };
         } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so the damage of one can't reach the next.
        Document document = small_document();
        c.change(document);
        expect_as_through_json(std::make_shared<Document const>(std::move(document)));
    }
}

TEST(DocumentCheck, ReadersOfTheCorpusGiveDocumentsTheReaderKeepsAsTheyAre)
{
    testing::FixedEnvironment environment;
    script::IdMaker ids(environment);
    std::size_t files = 0;
    for (auto const& entry : std::filesystem::recursive_directory_iterator(QUILLANE_CORPUS_DIR)) {
        auto extension = entry.path().extension();
        if (extension != ".fountain" && extension != ".fdx")
            continue;
        SCOPED_TRACE(entry.path().string());
        // Binary mode hands the parsers the file's own line endings on every platform.
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        script::DocumentPtr document;
        if (extension == ".fountain") {
            document = formats::read_fountain(text.str(), ids);
        } else {
            auto parsed = formats::parse_fdx(text.str(), script::FormatId::Feature, ids);
            // A fatal assertion, because value() below needs a parsed document; the first FDX file
            // that fails to parse ends the whole test.
            ASSERT_TRUE(parsed);
            document = parsed.value();
        }
        expect_as_through_json(document);
        ++files;
    }
    // Without this, a corpus directory with no matching files would pass with nothing compared. At
    // least eleven are needed.
    EXPECT_GT(files, 10u);
}

}
}
