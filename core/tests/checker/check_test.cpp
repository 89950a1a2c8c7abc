/*
 * Tests the checker as a whole: the standard rule list, the order of issues, the switching of
 * rules by format and option, and fix_all. Small documents and hand-made rules isolate one
 * behaviour each, while the sample script runs the standard rules together. Issues are compared in
 * the compact text that written() gives, with block positions in place of generated ids. The
 * fix_all tests rely on its loop of checking, fixing and checking again, so they cover how that
 * loop ends as well as what it changes.
 */
#include "checker/checker_notation.h"

#include <quillane/checker/rules.h>
#include <quillane/formats/sample_script.h>

#include <gtest/gtest.h>

namespace quillane::checker {
namespace {

using namespace notation;
using script::BlockType;
using script::FormatId;

TEST(Rules, the_rule_list_holds_every_rule_in_order)
{
    std::vector<std::string_view> ids;
    for (Rule const& rule : standard_rules())
        ids.push_back(rule.id);
    // The whole list is compared, so adding, removing or moving a rule means changing it here too.
    EXPECT_EQ(ids,
        (std::vector<std::string_view> { "screen/scene-heading-prefix", "screen/scene-heading-time", "screen/empty-scene",
            "screen/location-consistency", "screen/extension-format", "screen/character-without-dialogue",
            "screen/orphan-dialogue", "screen/parenthetical-format", "screen/dual-dialogue", "screen/character-consistency",
            "screen/character-introduction", "screen/transition-format", "screen/transition-overuse", "screen/action-length",
            "style/we-see", "style/camera-directions", "style/repeated-word", "style/whitespace", "style/adverbs",
            "style/wryly-overuse", "tv/act-structure", "format/length", "prose/unbalanced-quotes", "av/runtime",
            "av/empty-column", "av/audio-labels" }));
    Rule const* transition = find_rule("screen/transition-format");
    // Stops the test on null, since the lines below dereference the pointer.
    ASSERT_TRUE(transition);
    EXPECT_EQ(transition->description, "Transitions are in CAPS and end in \"TO:\" (except FADE OUT. and similar).");
    EXPECT_EQ(transition->severity, Severity::Warning);
    EXPECT_EQ(transition->applies_to, AppliesTo::Screen);
}

TEST(Check, issues_sort_by_block_then_severity_with_whole_document_issues_first)
{
    // The rules and their issues are given in the wrong order on purpose, so the expected order
    // can come just from sorting.
    Rules rules {
        { "test/late", AppliesTo::All, Severity::Suggestion, "",
            [](CheckContext& context, Issues& issues) {
                issues.push_back({ "test/late", Severity::Suggestion, "second block", context.blocks()[1]->id, {} });
                // An id that no block has sorts after the whole-document issues and before the
                // first block.
                issues.push_back({ "test/late", Severity::Suggestion, "unknown block", std::string("b_gone"), {} });
                issues.push_back({ "test/late", Severity::Suggestion, "whole", std::nullopt, {} });
            } },
        { "test/early", AppliesTo::All, Severity::Error, "",
            [](CheckContext& context, Issues& issues) {
                issues.push_back({ "test/early", Severity::Error, "second block", context.blocks()[1]->id, {} });
                // An issue carries its own severity, which may differ from its rule's. Sorting
                // goes by the issue's: this one shows as a suggestion although the rule is an
                // error.
                issues.push_back({ "test/early", Severity::Suggestion, "first block", context.blocks()[0]->id, {} });
                issues.push_back({ "test/early", Severity::Warning, "whole", std::nullopt, {} });
            } },
    };
    Checking checking;
    CheckOptions options;
    options.rules = rules;
    std::vector<std::string> found;
    for (Issue const& issue : check(doc({ action("A."), action("B.") }), checking.ids, options))
        found.push_back(written(issue) + " (" + issue.rule_id + ")");
    // Position counts before severity: the suggestion on b0 precedes the error on b1. Within one
    // position the more severe comes first, as with the warning and the suggestion on the whole
    // document.
    EXPECT_EQ(found,
        (Found { "doc warning: whole (test/early)", "doc suggestion: whole (test/late)",
            "b_gone suggestion: unknown block (test/late)", "b0 suggestion: first block (test/early)",
            "b1 error: second block (test/early)", "b1 suggestion: second block (test/late)" }));
}

TEST(Check, formats_and_options_switch_rules_off)
{
    auto script = doc({ heading("SCENE 1"), action("The stage. We see a chair.") });
    auto rules_found = [](Issues const& issues) {
        std::vector<std::string> out;
        for (Issue const& issue : issues)
            out.push_back(issue.rule_id);
        return out;
    };
    Checking checking;
    EXPECT_EQ(rules_found(checking.issues(script)),
        (Found { "screen/scene-heading-prefix", "screen/scene-heading-time", "style/we-see" }));
    // "SCENE 1" is an acceptable heading start in a stage play, and in the audio drama below, so
    // the prefix issue goes away while the missing time of day is still reported.
    EXPECT_EQ(rules_found(checking.issues(in_format(script, FormatId::StagePlay))),
        (Found { "screen/scene-heading-time", "style/we-see" }));
    EXPECT_EQ(rules_found(checking.issues(in_format(script, FormatId::AudioDrama))),
        (Found { "screen/scene-heading-time", "style/we-see" }));
    // The single-camera TV format keeps the screen issues and adds the act structure rule.
    EXPECT_EQ(rules_found(checking.issues(in_format(script, FormatId::TvSingleCam))),
        (Found { "screen/scene-heading-prefix", "screen/scene-heading-time", "tv/act-structure", "style/we-see" }));
    // Screen rules don't run for prose; rules for all kinds do.
    auto prose = in_format(doc({ heading("nowhere"), block(BlockType::Paragraph, "It  was \"late.") }), FormatId::Novel);
    // The paragraph earns both issues, with its double space and its lone quotation mark. The
    // heading would break the prefix rule in a screenplay but passes here.
    EXPECT_EQ(rules_found(checking.issues(prose)), (Found { "prose/unbalanced-quotes", "style/whitespace" }));

    CheckOptions options;
    // options.rules stays unset, so the standard rules run, less the two named here.
    options.disabled_rules = { "style/we-see", "screen/scene-heading-time" };
    EXPECT_EQ(rules_found(check(script, checking.ids, options)), (Found { "screen/scene-heading-prefix" }));
}

// The sample script with the checker that reads it. Checking must be declared before the script,
// because members are initialised in order of declaration and the script takes its block ids from
// checking.ids.
struct Sample {
    Checking checking;
    script::DocumentPtr script = formats::read_sample_script(checking.ids);

    // "b{index}" in place of the sample's generated block ids.
    std::vector<std::string> found(Issues const& issues)
    {
        std::vector<std::string> out;
        // Taken by value, because the block id is rewritten before printing.
        for (Issue issue : issues) {
            if (issue.block_id)
                issue.block_id = "b" + std::to_string(*script::find_block(script->blocks, *issue.block_id));
            out.push_back(written(issue));
        }
        return out;
    }
};

TEST(Check, the_sample_script_shows_each_planted_fault)
{
    Sample sample;
    // On b7 the warning precedes the suggestion. Both issues on b13 are suggestions, from the
    // rules for name consistency and for introductions.
    EXPECT_EQ(sample.found(sample.checking.issues(sample.script)),
        (Found {
            "b3 suggestion: Cut \"We see\" and show it directly. [Remove \"We see\"]",
            "b7 warning: Write it as (Not looking up). [Change to (Not looking up)]",
            "b7 suggestion: Parentheticals usually start lowercase: (not looking up). [Change to (not looking up)*]",
            "b13 suggestion: \"DESMUND\" may be a misspelling of \"DESMOND\". [Rename to DESMOND*]",
            "b13 suggestion: DESMUND speaks before being introduced in CAPS in the action.",
            "b17 warning: Separate the time of day with \" - \". [Change to \"EXT. LOCK KEEPER'S COTTAGE - NIGHT\"]",
            "b20 warning: Write the extension as (O.S.). [Change to (O.S.)]",
        }));
}

TEST(FixAll, the_sample_gets_every_safe_fix_and_keeps_those_that_need_the_writer)
{
    Sample sample;
    FixAllResult result = fix_all(sample.script, sample.checking.ids);
    // Three of the seven issues are fixed, and they are the three warnings.
    EXPECT_EQ(sample.found(result.fixed),
        (Found {
            "b7 warning: Write it as (Not looking up). [Change to (Not looking up)]",
            "b17 warning: Separate the time of day with \" - \". [Change to \"EXT. LOCK KEEPER'S COTTAGE - NIGHT\"]",
            "b20 warning: Write the extension as (O.S.). [Change to (O.S.)]",
        }));
    auto const& blocks = result.document->blocks;
    EXPECT_EQ(blocks[7]->text, "(Not looking up)");
    // The label shows the heading in capitals, but the fix changes just the separator and leaves
    // the stored text in the writer's case.
    EXPECT_EQ(blocks[17]->text, "ext. lock keeper's cottage - night");
    EXPECT_EQ(blocks[20]->extension, "O.S.");
    // The rename is marked for review, so fix_all leaves the name alone.
    EXPECT_EQ(blocks[13]->text, "DESMUND");
    // This fix has no review mark, yet it is left too: the issue is a suggestion.
    EXPECT_EQ(blocks[3]->text, sample.script->blocks[3]->text);
    // What remains is the first list less the three warnings, so the fixes brought no new issues.
    EXPECT_EQ(sample.found(sample.checking.issues(result.document)),
        (Found {
            "b3 suggestion: Cut \"We see\" and show it directly. [Remove \"We see\"]",
            "b7 suggestion: Parentheticals usually start lowercase: (not looking up). [Change to (not looking up)*]",
            "b13 suggestion: \"DESMUND\" may be a misspelling of \"DESMOND\". [Rename to DESMOND*]",
            "b13 suggestion: DESMUND speaks before being introduced in CAPS in the action.",
        }));
    // The input is a value: fix all made a new one.
    EXPECT_EQ(sample.script->blocks[7]->text, "(Not looking up.)");
}

TEST(FixAll, a_cue_without_dialogue_and_its_parenthetical_both_become_action)
{
    auto script = doc({ heading("INT. HALL - DAY"), action("LENA waits."), cue("LENA"), paren("(beat)"), action("She goes.") });
    Checking checking;
    // The parenthetical is no orphan while the cue stands above it. Turning the cue into action
    // makes it one, so the second issue can be found just by checking again after the first fix.
    FixAllResult result = fix_all(script, checking.ids);
    ASSERT_EQ(result.fixed.size(), 2u);
    EXPECT_EQ(written(result.fixed[0]), "b2 error: This character cue has no dialogue under it. [Make it action]");
    EXPECT_EQ(written(result.fixed[1]), "b3 error: This parenthetical has no character cue above it. [Make it action]");
    EXPECT_EQ(result.document->blocks[2]->type, BlockType::Action);
    EXPECT_EQ(result.document->blocks[3]->type, BlockType::Action);
    EXPECT_EQ(result.document->blocks[3]->text, "(beat)");
}

TEST(FixAll, a_fix_that_brings_its_own_issue_back_is_applied_once)
{
    // Each round the rule asks again for an exclamation mark on the same block.
    Rules rules { { "test/louder", AppliesTo::All, Severity::Warning, "", [](CheckContext& context, Issues& issues) {
        script::BlockPtr const& first = context.blocks().front();
        script::BlockChanges louder;
        louder.text = first->text + "!";
        // The last value in Fix is the review mark; it has to be false for fix_all to apply the
        // fix.
        issues.push_back({ "test/louder", Severity::Warning, "Louder.", first->id,
            { Fix { "Louder", { script::BlockUpdate { first->id, louder } }, false } } });
    } } };
    Checking checking;
    CheckOptions options;
    options.rules = rules;
    FixAllResult result = fix_all(doc({ action("Go") }), checking.ids, options);
    // The check after the fix gives the same rule, message and block again. fix_all takes that as
    // an issue already dealt with, so the text stops at "Go!" instead of growing.
    EXPECT_EQ(result.fixed.size(), 1u);
    EXPECT_EQ(result.document->blocks[0]->text, "Go!");
}

TEST(FixAll, stops_after_the_limit_when_every_fix_makes_a_new_issue)
{
    // Each fix inserts a block that the next check finds fault with: new keys without end.
    Rules rules { { "test/grow", AppliesTo::All, Severity::Error, "", [](CheckContext& context, Issues& issues) {
        script::BlockPtr const& last = context.blocks().back();
        script::Block added;
        // A fresh id makes each added block distinct, so the next issue, which names the new last
        // block, isn't mistaken for one already fixed.
        added.id = context.ids().make("b");
        added.text = "More.";
        issues.push_back({ "test/grow", Severity::Error, "Grow.", last->id,
            { Fix { "Add", { script::BlockInsert { last->id, std::make_shared<script::Block const>(added) } }, false } } });
    } } };
    Checking checking;
    CheckOptions options;
    options.rules = rules;
    FixAllResult result = fix_all(doc({ action("Go") }), checking.ids, options);
    // 500 is the default limit. With one block inserted per fix, the document ends at 1 + 500 =
    // 501 blocks; the call below passes its own limit of 3.
    EXPECT_EQ(result.fixed.size(), 500u);
    EXPECT_EQ(result.document->blocks.size(), 501u);
    EXPECT_EQ(fix_all(doc({ action("Go") }), checking.ids, options, 3).fixed.size(), 3u);
}

TEST(FixAll, nothing_to_fix_hands_back_the_document_itself)
{
    auto script = doc({ heading("INT. HALL - DAY"), action("LENA waits."), cue("LENA"), line("Hi.") });
    Checking checking;
    FixAllResult result = fix_all(script, checking.ids);
    // Compares the pointers, not the contents: an equal copy would fail.
    EXPECT_EQ(result.document, script);
    EXPECT_TRUE(result.fixed.empty());
}

}
}
