/*
 * Pins down what delta reports between two documents and how delta_json writes it. Blocks are
 * matched by id: equal ids counted from the front form the prefix, then equal ids from the back
 * the suffix, and new blocks in between are sent whole. A kept block whose content differs is
 * listed with its index in the new document. The table reads the delta through shape, the last
 * test as JSON.
 */
#include "support/script_builder.h"

#include <quillane/workspace/document_delta.h>

#include <gtest/gtest.h>

namespace quillane {
namespace {

using script::BlockType;
using testing::block;
using testing::document;
using Json = nlohmann::json;

// Keeps the id and replaces the text, so the delta has to report the same block as changed and not
// as a new one.
script::BlockPtr with_text(script::BlockPtr const& original, std::string text)
{
    script::Block changed = *original;
    changed.text = std::move(text);
    return std::make_shared<script::Block const>(std::move(changed));
}

// The delta in a compact notation: "prefix/suffix [new ids] {changed indexes}".
std::string shape(DocumentDelta const& change)
{
    std::string out = std::to_string(change.prefix) + "/" + std::to_string(change.suffix) + " [";
    for (std::size_t i = 0; i < change.blocks.size(); ++i)
        out += (i ? " " : "") + change.blocks[i]->id;
    out += "] {";
    for (std::size_t i = 0; i < change.changed.size(); ++i)
        out += (i ? " " : "") + std::to_string(change.changed[i].index);
    return out + "}";
}

TEST(DocumentDeltaTest, keeps_blocks_whose_ids_agree_at_both_ends)
{
    auto s1 = block("s1", BlockType::SceneHeading, "INT. HOUSE - DAY");
    auto a1 = block("a1", BlockType::Action, "Lena waits.");
    auto c1 = block("c1", BlockType::Character, "LENA");
    auto d1 = block("d1", BlockType::Dialogue, "Hello.");
    auto x1 = block("x1", BlockType::Action, "More.");
    auto before = document({ s1, a1, c1, d1 });

    struct Case {
        char const* name;
        script::DocumentPtr next;
        char const* expected;
    };
    // When all four ids agree the prefix takes them all and leaves no suffix, hence 4/0. Moving c1
    // before a1 keeps only s1 in front and d1 behind, so both blocks in between are sent again. In
    // the last row d1 goes from index 3 to 4 and is reported as 4.
    for (Case const& row : std::vector<Case> {
             { "the same document", before, "4/0 [] {}" },
             { "one block retyped", document({ s1, a1, with_text(c1, "LENA (V.O.)"), d1 }), "4/0 [] {2}" },
             { "a block inserted", document({ s1, a1, x1, c1, d1 }), "2/2 [x1] {}" },
             { "a block deleted", document({ s1, c1, d1 }), "1/2 [] {}" },
             { "a block added at the end", document({ s1, a1, c1, d1, x1 }), "4/0 [x1] {}" },
             { "a block moved", document({ s1, c1, a1, d1 }), "1/1 [c1 a1] {}" },
             { "everything replaced", document({ x1 }), "0/0 [x1] {}" },
             { "emptied", document({}), "0/0 [] {}" },
             { "the ends retyped around an insert", document({ with_text(s1, "EXT."), a1, x1, c1, with_text(d1, "Hi.") }),
                 "2/2 [x1] {0 4}" },
         }) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(shape(delta(*before, *row.next)), row.expected);
    }
    // The suffix never reaches into the prefix.
    EXPECT_EQ(shape(delta(*document({ s1 }), *document({ s1, x1, s1 }))), "1/0 [x1 s1] {}");
}

TEST(DocumentDeltaTest, answers_in_json_with_the_changed_fields)
{
    script::Block cue = *block("c1", BlockType::Character, "LENA");
    cue.extension = "V.O.";
    cue.styles = { { 0, 2, true, false, false } };
    auto before = document({ block("s1", BlockType::SceneHeading), std::make_shared<script::Block const>(cue) });
    script::Block retyped = cue;
    retyped.extension.reset();
    retyped.styles.clear();
    retyped.dual = false;
    retyped.type = BlockType::Action;
    script::Document next = *document({ before->blocks[0], std::make_shared<script::Block const>(retyped) });
    next.title_page.title = "Night Train";

    // Fields that were removed arrive as null, while dual arrives as false because it was set to
    // that value. The unchanged text is left out.
    EXPECT_EQ(delta_json(delta(*before, next), 4, 5),
        (Json { { "base", 4 }, { "version", 5 }, { "prefix", 2 }, { "suffix", 0 }, { "blocks", Json::array() },
            { "changed", Json::array({ { { "index", 1 },
                             { "changes", { { "type", "action" }, { "styles", nullptr }, { "extension", nullptr }, { "dual", false } } } } }) },
            { "fields", { { "titlePage", { { "title", "Night Train" } } } } } }));
}

}
}
