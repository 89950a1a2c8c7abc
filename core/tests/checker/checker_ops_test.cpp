/*
 * Exercises the checker through the Door, with operation names and JSON text going in and JSON
 * text coming out. Most tests open the sample script in the workspace first, then check, fix or
 * undo and read the blocks back to see the effect. Answers hold their result under "ok" or a
 * message under "error". The last test skips the Door and looks at how the Workspace keeps its
 * issues and pagination for a document value.
 */
#include "support/fixed_environment.h"

#include <quillane/door.h>
#include <quillane/workspace/workspace.h>

#include <gtest/gtest.h>

namespace quillane {
namespace {

using Json = nlohmann::json;

class CheckerOpsTest : public ::testing::Test {
protected:
    // Arguments and answers cross as text, as they would for an outside caller. Reading "ok" from
    // an answer that failed gives a JSON null rather than an exception, so a failure shows up in
    // the comparison that follows.
    Json call(std::string_view op, Json const& args = Json::object())
    {
        return Json::parse(door.call(op, args.dump()));
    }

    // Opens the sample script as the workspace's document.
    void open_sample()
    {
        // The document travels as a string inside the arguments, so it is dumped here and again by
        // call().
        Json sample = call("fountain.readSampleScript")["ok"];
        ASSERT_TRUE(call("document.open", { { "text", sample.dump() } }).contains("ok"));
    }

    // Fetches the document anew on each call, so it shows the state after the latest fix or undo.
    Json block(std::size_t index) { return call("document.get")["ok"]["document"]["blocks"][index]; }

    // Must stay above door, which is constructed from it.
    testing::FixedEnvironment environment;
    Door door { environment };
};

TEST_F(CheckerOpsTest, check_answers_the_issues_of_the_workspace_document_with_the_fix_all_count)
{
    open_sample();
    Json answer = call("checker.check")["ok"];
    ASSERT_EQ(answer["issues"].size(), 7u);
    Json const& time = answer["issues"][5];
    EXPECT_EQ(time["ruleId"], "screen/scene-heading-time");
    EXPECT_EQ(time["severity"], "warning");
    EXPECT_EQ(time["message"], "Separate the time of day with \" - \".");
    EXPECT_EQ(time["blockId"], block(17)["id"]);
    EXPECT_EQ(time["fixes"][0]["label"], "Change to \"EXT. LOCK KEEPER'S COTTAGE - NIGHT\"");
    // The block id is generated, so the expected edit is put together around the id the workspace
    // reports.
    EXPECT_EQ(time["fixes"][0]["edits"],
        Json::parse(R"([{"kind":"update","blockId":)" + block(17)["id"].dump()
            + R"(,"changes":{"text":"ext. lock keeper's cottage - night"}}])"));
    // The review mark is left out when false and present when true, as on the issue at index 2.
    EXPECT_FALSE(time["fixes"][0].contains("review"));
    EXPECT_EQ(answer["issues"][2]["fixes"][0]["review"], true);
    // Counts the issues fix_all would settle, 3 of the 7, not all those that have a fix.
    EXPECT_EQ(answer["fixAllCount"], 3);
    EXPECT_EQ(answer["version"], call("document.get")["ok"]["version"]);

    // The same document value answers the same issues without checking again.
    EXPECT_EQ(call("checker.check")["ok"], answer);
}

TEST_F(CheckerOpsTest, check_reads_a_passed_document_and_switches_rules_off)
{
    Json document = Json::parse(R"({"id":"d","format":"feature","titlePage":{},"blocks":[
        {"id":"h","type":"scene_heading","text":"kitchen"},{"id":"c","type":"character","text":"LENA"}]})");
    Json answer = call("checker.check", { { "document", document }, { "disabledRules", { "screen/scene-heading-time" } } })["ok"];
    std::vector<std::string> rules;
    for (Json const& issue : answer["issues"])
        rules.push_back(issue["ruleId"]);
    // The heading lacks both a prefix and a time, but the time rule is disabled. The lone cue has
    // no dialogue and no introduction, which makes two more issues.
    EXPECT_EQ(rules, (std::vector<std::string> { "screen/scene-heading-prefix", "screen/character-without-dialogue",
                         "screen/character-introduction" }));
    // A version belongs to the workspace's document, so an answer about a passed one has none.
    EXPECT_FALSE(answer.contains("version"));

    document["blocks"][0].erase("text");
    // The message counts blocks from one: index 0 is "Block 1".
    EXPECT_EQ(call("checker.check", { { "document", document } }),
        Json::parse(R"({"error":"Block 1 text is missing or too long"})"));
}

TEST_F(CheckerOpsTest, a_fix_is_one_undoable_change_the_editor_catches_up_with)
{
    open_sample();
    // Takes the changes made by opening the sample, so that the next delta holds just the fix.
    call("workspace.editorDelta");
    Json issue = call("checker.check")["ok"]["issues"][6];
    // A fix is named by rule, block and label rather than by its place in the list, so a request
    // made from an outdated list is refused instead of hitting another issue.
    Json answer = call("checker.applyFix", { { "ruleId", issue["ruleId"] }, { "blockId", issue["blockId"] },
                                               { "label", "Change to (O.S.)" } });
    ASSERT_TRUE(answer.contains("ok")) << answer.dump();
    EXPECT_TRUE(answer["ok"].contains("version"));
    EXPECT_EQ(call("workspace.editorDelta")["ok"]["changed"].size(), 1u) << "the editor hasn't seen the fix yet";
    EXPECT_EQ(block(20)["extension"], "O.S.");
    EXPECT_EQ(call("checker.check")["ok"]["issues"].size(), 6u);

    // The extension is already right, so the issue this request names is gone.
    EXPECT_EQ(call("checker.applyFix", { { "ruleId", issue["ruleId"] }, { "blockId", issue["blockId"] },
                                           { "label", "Change to (O.S.)" } }),
        Json::parse(R"({"error":"That fix no longer applies. Check the script again."})"));

    call("workspace.undo");
    EXPECT_EQ(block(20)["extension"], "o.s.");
}

TEST_F(CheckerOpsTest, fix_all_is_one_undo_step)
{
    open_sample();
    Json answer = call("checker.fixAll")["ok"];
    EXPECT_EQ(answer["count"], 3);
    ASSERT_EQ(answer["fixed"].size(), 3u);
    EXPECT_EQ(answer["fixed"][0]["message"], "Write it as (Not looking up).");
    EXPECT_EQ(block(7)["text"], "(Not looking up)");
    EXPECT_EQ(call("checker.check")["ok"]["fixAllCount"], 0);

    EXPECT_EQ(call("checker.fixAll")["ok"]["unchanged"], true);

    // One undo brings back all three blocks, which also shows that the unchanged second run added
    // no undo step of its own.
    call("workspace.undo");
    EXPECT_EQ(block(7)["text"], "(Not looking up.)");
    EXPECT_EQ(block(17)["text"], "ext. lock keeper's cottage -- night");
    EXPECT_EQ(block(20)["extension"], "o.s.");
}

TEST_F(CheckerOpsTest, rules_lists_each_rule_with_its_kind_severity_and_description)
{
    Json rules = call("checker.rules")["ok"];
    ASSERT_EQ(rules.size(), 26u);
    EXPECT_EQ(rules[0], Json::parse(R"({"id":"screen/scene-heading-prefix","appliesTo":"screen","severity":"error",
        "description":"Scene headings start with INT., EXT., INT./EXT. or I/E."})"));
}

TEST(WorkspaceIssues, issues_are_made_once_per_document_value_on_the_shared_pagination)
{
    testing::FixedEnvironment environment;
    Workspace workspace(environment);
    auto first = workspace.issues();
    EXPECT_EQ(workspace.issues(), first);
    auto pages = workspace.pagination();
    EXPECT_EQ(workspace.pagination(), pages);

    // A copy that differs just in format is a new document value, so both the issues and the
    // pagination must be made again.
    auto changed = std::make_shared<script::Document>(*workspace.document());
    changed->format = script::FormatId::TvSingleCam;
    workspace.set_document(changed);
    auto second = workspace.issues();
    EXPECT_NE(second, first);
    // Shows that the new list was made for the new format, not merely allocated again.
    EXPECT_TRUE(std::any_of(second->begin(), second->end(), [](auto const& issue) { return issue.rule_id == "tv/act-structure"; }));
    EXPECT_NE(workspace.pagination(), pages);
}

}
}
