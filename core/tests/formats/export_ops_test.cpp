/*
 * Checks script exports through the door's JSON calls. A test opens a one-heading document and
 * then asks for an export, so the answer depends on the format and title opened before it.
 */
#include "support/fixed_environment.h"

#include <quillane/door.h>

#include <gtest/gtest.h>

namespace quillane {
namespace {

class ExportOpsTest : public ::testing::Test {
protected:
    testing::FixedEnvironment environment;
    Door door { environment };

    Json call(std::string_view op, Json const& args) { return Json::parse(door.call(op, args.dump())); }

    // A failed assertion here leaves only this helper; the test itself carries on with whatever
    // the door holds.
    void open(std::string const& format, std::string const& title)
    {
        Json file { { "id", "doc_1" }, { "format", format }, { "titlePage", { { "title", title } } },
            { "blocks", Json::array({ { { "id", "s1" }, { "type", "scene_heading" }, { "text", "INT. HOUSE - DAY" } } }) } };
        ASSERT_TRUE(call("document.open", { { "text", file.dump() } }).contains("ok"));
    }
};

TEST_F(ExportOpsTest, files_are_named_by_the_title_and_typed_by_their_kind)
{
    open("feature", "Night: Part 1/2");
    Json fountain = call("export.scriptFile", { { "kind", "fountain" } })["ok"];
    // The colon and the slash each turn into a space, so the space already after the colon makes
    // two. The exported text below keeps the title untouched.
    EXPECT_EQ(fountain["name"], "Night  Part 1 2.fountain");
    EXPECT_EQ(fountain["mediaType"], "text/plain");
    EXPECT_EQ(fountain["text"], "Title: Night: Part 1/2\n\nINT. HOUSE - DAY\n");

    Json fdx = call("export.scriptFile", { { "kind", "fdx" } })["ok"];
    EXPECT_EQ(fdx["name"], "Night  Part 1 2.fdx");
    EXPECT_EQ(fdx["mediaType"], "application/xml");
    EXPECT_TRUE(fdx["text"].get<std::string>().starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n"));
}

TEST_F(ExportOpsTest, an_untitled_script_is_named_script_and_prose_has_no_final_draft)
{
    // A title of spaces alone counts as none, which gives the fallback name. Prose can still be
    // exported as Fountain.
    open("novel", "  ");
    EXPECT_EQ(call("export.scriptFile", { { "kind", "fountain" } })["ok"]["name"], "script.fountain");
    EXPECT_EQ(call("export.scriptFile", { { "kind", "fdx" } }),
        Json({ { "error", "Final Draft export is for screenplays and teleplays." } }));
    EXPECT_EQ(call("export.scriptFile", { { "kind", "docx" } }), Json({ { "error", "There is no export called \"docx\"." } }));
}

}
}
