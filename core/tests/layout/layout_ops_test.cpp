/*
 * Drives the page operations through the Door as a client would: a document is put in the
 * workspace, an operation is called by name with JSON arguments, and the JSON reply is compared.
 * Successful replies carry their result under "ok", failed ones a message under "error".
 */
#include "layout/layout_fixture.h"
#include "support/fixed_environment.h"

#include <quillane/door.h>

#include <gtest/gtest.h>

namespace quillane::layout {

namespace {

using script::BlockType;
using testing::Script;
using testing::lines;

class LayoutOps : public ::testing::Test {
protected:
    // Without arguments an empty JSON object is sent.
    Json call(std::string_view op, std::string_view args = "{}") { return Json::parse(m_door.call(op, args)); }
    void open(script::DocumentPtr document) { m_door.workspace().set_document(std::move(document)); }

    // Must stay above m_door, which is built from it: members are constructed in this order and
    // destroyed in reverse.
    quillane::testing::FixedEnvironment m_environment;
    Door m_door { m_environment };
};

TEST_F(LayoutOps, paginate_answers_pages_of_lines_with_block_pages_and_scene_eighths)
{
    Script script;
    script.heading("INT. HALL - DAY").action("Lena waits.").last().revision = "blue";
    open(script.document());
    // Kept in a variable because the references below point into the reply.
    auto reply = call("pages.paginate");
    auto const& pagination = reply["ok"];
    ASSERT_EQ(pagination["pages"].size(), 1u);
    auto const& page = pagination["pages"][0];
    EXPECT_EQ(page["index"], 0);
    EXPECT_EQ(page["label"], "");
    EXPECT_EQ(page["revision"], "blue");
    // The line is marked blue, but the document lists no revisions, so there is no header to give.
    EXPECT_FALSE(page.contains("revisionHeader"));
    // Whole objects are compared, so an unexpected key on an unrevised line would fail.
    EXPECT_EQ(page["lines"][0], Json::parse(R"({"kind":"scene_heading","text":"INT. HALL - DAY","blockId":"b1",
        "left":1.5,"width":6,"align":"left"})"));
    EXPECT_EQ(page["lines"][1], Json::parse(R"({"kind":"blank","text":"","left":0,"width":0,"align":"left"})"));
    EXPECT_EQ(page["lines"][2]["revision"], "blue");
    EXPECT_EQ(pagination["blockPage"], Json::parse(R"({"b1":0,"b2":0})"));
    EXPECT_EQ(pagination["sceneEighths"], Json::parse(R"({"b1":1})"));
}

TEST_F(LayoutOps, summaries_count_label_and_measure_the_pages)
{
    Script script;
    script.heading("INT. HALL - DAY").action(lines(26)).page_break().heading("INT. YARD - DAY");
    open(script.document());
    EXPECT_EQ(call("pages.count")["ok"], 2);
    EXPECT_EQ(call("pages.labels")["ok"], Json::parse(R"(["", "2."])"));
    // The first scene fills 28 of 54 rows, 8 · 28 / 54 = 4.1, hence 4 eighths. The second has one
    // row, 0.15 eighths, yet counts as 1.
    EXPECT_EQ(call("pages.sceneEighths")["ok"], Json::parse(R"([{"sceneId":"b1","eighths":4,"text":"4/8"},
        {"sceneId":"b4","eighths":1,"text":"1/8"}])"));
}

TEST_F(LayoutOps, timing_gives_each_rows_start_and_the_total)
{
    Script script(script::FormatId::Commercial);
    script.add(BlockType::AvRow, "OPEN ON: bakery.").last().seconds = 90;
    script.add(BlockType::AvRow, "END CARD.").last().audio = "ANNCR (V.O.): Fresh bread, every morning.";
    open(script.document());
    // The second row sets no seconds and is given 2; it starts when the first ends, at 90, and 92
    // seconds read 1:32.
    EXPECT_EQ(call("pages.timing")["ok"], Json::parse(R"({"rows":[{"blockId":"b1","start":0,"seconds":90},
        {"blockId":"b2","start":90,"seconds":2}],"total":92,"totalText":"1:32"})"));
}

TEST_F(LayoutOps, format_metrics_are_given_for_a_known_format_only)
{
    auto novel = call("pages.formatMetrics", R"({"format":"novel"})")["ok"];
    EXPECT_EQ(novel["page"]["linesPerInch"], 3);
    EXPECT_EQ(novel["elements"]["paragraph"],
        Json::parse(R"({"left":1,"width":6.5,"align":"left","spaceBefore":0,"firstLineIndent":0.5})"));
    EXPECT_EQ(call("pages.formatMetrics", R"({"format":"sonnet"})"), Json::parse(R"({"error":"Unknown script format"})"));
}

}

}
