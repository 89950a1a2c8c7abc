/*
 * Paginates short scripts, writes the result as JSON and compares single lines of the first page
 * with the expected objects. Both sides are parsed, so the order of keys and the spacing don't
 * matter, but a missing or extra key fails the test.
 */
#include "layout/layout_fixture.h"

#include <quillane/layout/pagination_json.h>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace quillane::layout {

namespace {

using script::BlockType;
using testing::Script;
using Json = nlohmann::json;

Json first_page_lines(script::DocumentPtr const& document)
{
    return Json::parse(pagination_json_text(paginate(document)))["pages"][0]["lines"];
}

TEST(PaginationJson, two_column_rows_carry_the_right_cell)
{
    Script script;
    // The flag goes on the second cue, which `last()` returns here; Ben then becomes the "right"
    // cell of Anna's row.
    script.cue("Anna").say("Yes.").cue("Ben").last().dual = true;
    script.say("No.");
    auto lines = first_page_lines(script.document());
    EXPECT_EQ(lines[0], Json::parse(R"({"kind":"character","text":"ANNA","blockId":"b1","left":2.4,"width":2,
        "align":"left","right":{"kind":"character","text":"BEN","blockId":"b3","left":5.5,"width":2,"align":"left"}})"));
}

TEST(PaginationJson, texts_are_escaped_and_broken_bytes_replaced)
{
    Script script;
    script.action("Say \"hi\" \\ \xFF").last().styles = { { 0, 3, true, false, false } };
    auto lines = first_page_lines(script.document());
    // A lone FF byte is never valid UTF-8 and comes out as U+FFFD, the bytes EF BF BD.
    EXPECT_EQ(lines[0]["text"], "Say \"hi\" \\ \xEF\xBF\xBD");
    // Flags that are false are left out of a run.
    EXPECT_EQ(lines[0]["styles"], Json::parse(R"([{"start":0,"end":3,"bold":true}])"));
}

TEST(PaginationJson, underlined_elements_and_made_up_lines_say_so)
{
    Script script(script::FormatId::TvMultiCam);
    script.heading("INT. BAR - NIGHT");
    auto lines = first_page_lines(script.document());
    EXPECT_EQ(lines[0], Json::parse(R"({"kind":"scene_heading","text":"INT. BAR - NIGHT","blockId":"b1","left":1.5,
        "width":6,"align":"left","underline":true})"));
}

}

}
