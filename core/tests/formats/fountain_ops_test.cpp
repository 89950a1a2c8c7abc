/*
 * Exercises the fountain.read, fountain.write and fountain.readSampleScript operations through a
 * Door, with JSON text going in and coming out. A test hands its arguments to call and compares
 * the parsed reply, which carries the result under "ok" or a message under "error". The Door's
 * workspace is state shared by the calls of one test: its open document supplies the format when a
 * read names none, and the text when a write is given no document.
 */
#include "support/fixed_environment.h"

#include <quillane/door.h>
#include <quillane/script/new_document.h>

#include <gtest/gtest.h>

#include <string>

namespace quillane {
namespace {

class FountainOpsTest : public ::testing::Test {
protected:
    Json call(std::string_view op, Json const& args) { return Json::parse(door.call(op, args.dump())); }

    // Declared before door, which takes it in its constructor: members are built in this order and
    // destroyed in reverse.
    testing::FixedEnvironment environment;
    Door door { environment };
};

TEST_F(FountainOpsTest, read_answers_the_document_checked_by_the_document_reader)
{
    Json reply = call("fountain.read", { { "text", "Title: Dock\n\nEXT. DOCK - NIGHT #4#\n\nLENA (V.O.)\n*Rain.*" } });
    Json const& document = reply.at("ok");
    EXPECT_EQ(document["format"], "feature");
    EXPECT_EQ(document["titlePage"], Json({ { "title", "Dock" } }));
    ASSERT_EQ(document["blocks"].size(), 3u);
    Json heading = document["blocks"][0];
    heading.erase("id");
    EXPECT_EQ(heading, Json({ { "type", "scene_heading" }, { "text", "EXT. DOCK - NIGHT" }, { "sceneNumber", "4" } }));
    EXPECT_EQ(document["blocks"][1]["extension"], "V.O.");
    // The two asterisks are gone from the text, so the run covers the five characters of "Rain."
    // with its end one past the last.
    EXPECT_EQ(document["blocks"][2]["styles"], Json::parse(R"([{"start":0,"end":5,"italic":true}])"));

    // Nothing of the reading is kept by the workspace: the caller decides what to do with it.
    EXPECT_EQ(door.workspace().document_version(), 0u);
}

TEST_F(FountainOpsTest, read_takes_the_open_format_except_a_commercial)
{
    EXPECT_EQ(call("fountain.read", { { "text", "Go." }, { "format", "stage-play" } })["ok"]["format"], "stage-play");
    EXPECT_EQ(call("fountain.read", { { "text", "Go." }, { "format", "sitcom" } }),
        Json({ { "error", "Unknown script format" } }));

    // With no format argument the open document decides: a novel is passed on, a commercial gives
    // way to feature.
    door.workspace().set_document(script::blank_document(door.workspace().ids(), script::FormatId::Novel));
    EXPECT_EQ(call("fountain.read", { { "text", "Go." } })["ok"]["format"], "novel");
    door.workspace().set_document(script::blank_document(door.workspace().ids(), script::FormatId::Commercial));
    EXPECT_EQ(call("fountain.read", { { "text", "Go." } })["ok"]["format"], "feature");
}

TEST_F(FountainOpsTest, read_refuses_what_a_document_may_not_hold)
{
    // The number has 17 characters. The reply counts blocks from 1, so the heading at index 0 is
    // Block 1.
    Json const long_number = { { "text", "INT. HOUSE #12345678901234567#\n\nGo." } };
    EXPECT_EQ(call("fountain.read", long_number), Json({ { "error", "Block 1 has a bad cue or scene number" } }));
    Json named = long_number;
    named["fileName"] = "draft.fountain";
    EXPECT_EQ(call("fountain.read", named),
        Json({ { "error", "Could not open draft.fountain: Block 1 has a bad cue or scene number" } }));

    std::string paragraphs;
    for (int i = 0; i < 50'001; ++i)
        paragraphs += "Go.\n\n";
    EXPECT_EQ(call("fountain.read", { { "text", paragraphs } }), Json({ { "error", "Blocks are missing or too many" } }));

}

TEST_F(FountainOpsTest, read_refuses_a_text_larger_than_a_file_may_be)
{
    // 50 MiB is 52,428,800 bytes, so this text is one byte over.
    EXPECT_EQ(call("fountain.read", { { "text", std::string(52'428'801, 'a') } }),
        Json({ { "error", "That file is too large to be a script." } }));
}

TEST_F(FountainOpsTest, write_answers_the_text_of_the_open_or_a_given_document)
{
    // The blank feature document holds one empty scene heading.
    EXPECT_EQ(call("fountain.write", Json::object()), Json({ { "ok", ".\n" } }));

    Json document = Json::parse(R"({"id":"doc_1","format":"feature","titlePage":{"title":"Dock"},"blocks":[
        {"id":"b_1","type":"scene_heading","text":"ext. dock - night"},
        {"id":"b_2","type":"character","text":"LENA","dual":true},
        {"id":"b_3","type":"dialogue","text":"Rain.","styles":[{"start":0,"end":4,"bold":true}]}]})");
    // Heading text is written in capitals, and the run 0-4 leaves the full stop outside the bold
    // marks.
    EXPECT_EQ(call("fountain.write", { { "document", document } }),
        Json({ { "ok", "Title: Dock\n\nEXT. DOCK - NIGHT\n\nLENA ^\n**Rain**.\n" } }));

    // A given document is checked before it is written; index 1 is reported as Block 2.
    document["blocks"][1]["dual"] = "yes";
    EXPECT_EQ(call("fountain.write", { { "document", document } }), Json({ { "error", "Block 2 has a bad dual flag" } }));
}

TEST_F(FountainOpsTest, the_sample_script_comes_as_a_checked_document)
{
    Json sample = call("fountain.readSampleScript", Json::object()).at("ok");
    EXPECT_EQ(sample["format"], "feature");
    EXPECT_EQ(sample["titlePage"]["title"], "The Last Round");
    EXPECT_EQ(sample["blocks"][0]["text"], "EXT. CANAL TOWPATH - NIGHT");
}

}
}
