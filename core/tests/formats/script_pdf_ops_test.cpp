/*
 * Exports a script to PDF through the door's byte operation and checks the JSON half of the reply,
 * the file name and page count, beside the bytes. A small script is placed in the workspace first;
 * requests then export it whole, in part, or replaced by a document of their own. Refused requests
 * must answer with an error and no bytes.
 */
#include "support/fixed_environment.h"

#include <quillane/door.h>
#include <quillane/project/document_reader.h>

#include <gtest/gtest.h>

#include <string>

namespace quillane {
namespace {

class ScriptPdfOpsTest : public ::testing::Test {
protected:
    ScriptPdfOpsTest()
    {
        // The page break separates the two scenes, and only the action line carries the pink
        // revision, so whole, revised and single-scene exports differ in length.
        auto document = project::read_document_text(R"({"id":"doc_pdf","format":"feature","titlePage":{"title":"Night/Shift"},
            "revisions":[{"color":"pink","date":"2026-04-01"}],"blocks":[{"id":"h1","type":"scene_heading","text":"INT. BAR - NIGHT"},
            {"id":"a1","type":"action","text":"Lena waits.","revision":"pink"},{"id":"p1","type":"page_break","text":""},
            {"id":"h2","type":"scene_heading","text":"EXT. PIER - DAY"}]})");
        door.workspace().set_document(document.take());
    }

    BytesReply write(std::string_view args) { return door.call_bytes("pdf.writeScript", args, {}); }

    // The door is built from the environment, so this member has to be declared before it.
    testing::FixedEnvironment environment;
    Door door { environment };
};

TEST_F(ScriptPdfOpsTest, the_open_script_comes_back_as_pdf_bytes_with_its_download_name)
{
    BytesReply all = write("{}");
    // The slash in the title becomes a space in the file name.
    EXPECT_EQ(Json::parse(all.json), Json::parse(R"({"ok":{"fileName":"Night Shift.pdf","pageCount":3}})"));
    EXPECT_EQ(std::string(all.bytes.begin(), all.bytes.begin() + 8), "%PDF-1.4");

    BytesReply revised = write(R"({"pages":"revised","watermark":"COPY"})");
    EXPECT_EQ(Json::parse(revised.json), Json::parse(R"({"ok":{"fileName":"Night Shift - Pink pages.pdf","pageCount":1}})"));

    BytesReply sides = write(R"({"sides":{"sceneIds":["h2"],"header":"SIDES - DAY 1"}})");
    EXPECT_EQ(Json::parse(sides.json)["ok"]["pageCount"], 1);
}

TEST_F(ScriptPdfOpsTest, a_given_document_is_read_first_and_the_workspace_keeps_its_own)
{
    // With no title to use, the name falls back to "script.pdf".
    BytesReply given = write(R"({"document":{"id":"doc_x","format":"feature","titlePage":{},"blocks":[{"id":"a","type":"action","text":"Go."}]}})");
    EXPECT_EQ(Json::parse(given.json), Json::parse(R"({"ok":{"fileName":"script.pdf","pageCount":1}})"));
    EXPECT_EQ(door.workspace().document()->id, "doc_pdf");

    // The block has no text. Errors count blocks from 1, so the first entry is "Block 1".
    BytesReply broken = write(R"({"document":{"id":"doc_x","format":"feature","titlePage":{},"blocks":[{"id":"a","type":"action"}]}})");
    EXPECT_EQ(broken.json, R"({"error":"Block 1 text is missing or too long"})");
    EXPECT_TRUE(broken.bytes.empty());
}

TEST_F(ScriptPdfOpsTest, unknown_options_are_refused_and_nothing_is_written)
{
    struct Case {
        char const* args;
        char const* error;
    };
    // The last two cases separate a list holding a number from a list that is absent, which give
    // different messages.
    Case const cases[] {
        { R"({"pages":"blue"})", R"({"error":"The pages to export are \"all\" or \"revised\"."})" },
        { R"({"sides":{"sceneIds":[1]}})", R"({"error":"pdf.writeScript needs the argument \"sceneIds\" as a list of texts."})" },
        { R"({"sides":{"header":"SIDES"}})", R"({"error":"pdf.writeScript needs the argument \"sceneIds\" as a list."})" },
    };
    for (Case const& each : cases) {
        SCOPED_TRACE(each.args);
        BytesReply reply = write(each.args);
        EXPECT_EQ(reply.json, each.error);
        EXPECT_TRUE(reply.bytes.empty());
    }
}

}
}
