/*
 * Merges a rewritten script into the open one and checks what becomes of block ids, scene numbers,
 * breakdown tags, notes and beats. A shared pair of drafts, with or without scene numbers, feeds
 * the larger tests, while the smaller ones build their own. The direct tests flatten the merged
 * blocks and the change list into one string, so a failure shows the whole outcome at once. The
 * last test sends the same drafts through the door's JSON operations, and its steps must keep
 * their order because the later ones rely on the workspace state left by the earlier ones.
 */
#include "formats/draft_notation.h"
#include "support/fixed_environment.h"

#include <quillane/door.h>
#include <quillane/formats/merge_new_draft.h>
#include <quillane/production/breakdown.h>
#include <quillane/production/production.h>
#include <quillane/script/document_json.h>

#include <gtest/gtest.h>

namespace quillane::formats {
namespace {

using testing::draft;
using text::OrderedJson;

// The merged blocks as "id number heading" for headings ("id ~3 heading" when omitted) and "id text"
// for the rest, the fresh ids written as "*".
std::string blocks_of(script::Document const& document)
{
    std::string out;
    for (auto const& block : document.blocks) {
        if (!out.empty())
            out += " | ";
        // The tests do not fix what a generated id looks like beyond its "b_" prefix. Fixture ids
        // such as "o4" lack that prefix and are printed as they are, which shows that a block kept
        // its identity.
        out += block->id.starts_with("b_") ? "*" : block->id;
        if (block->type == script::BlockType::SceneHeading) {
            out += block->omitted == true ? " ~" : " ";
            // A heading without a number prints "-", so the number keeps its place in the string:
            // "o2 - EXT. GARDEN - DAY".
            out += block->scene_number.value_or("-");
        }
        out += ' ' + block->text;
    }
    return out;
}

// Writes a change as kind, scene id, number, heading, tag count and the names of lost tags, for
// example "changed o0 1 INT. HOUSE - DAY tags 2 lost revolver". The count includes the lost tags.
std::string changes_of(std::vector<DraftChange> const& changes)
{
    std::string out;
    for (auto const& change : changes) {
        if (!out.empty())
            out += " | ";
        out += std::string(mark_id(change.kind)) + ' ' + (change.scene_id.starts_with("b_") ? "*" : change.scene_id) + ' '
            + change.number.value_or("-") + ' ' + change.heading + " tags " + std::to_string(change.tags);
        for (auto const& name : change.lost_tags)
            out += " lost " + name;
    }
    return out;
}

// Without a block and range the tag belongs to a scene but has no place in its text. The keys go
// in by a fixed order, which the comparisons against dumped text depend on.
OrderedJson tag(char const* id, char const* scene, char const* name, std::optional<char const*> block = {},
    std::optional<std::pair<int, int>> range = {})
{
    OrderedJson out = { { "id", id }, { "sceneId", scene }, { "category", "props" }, { "name", name } };
    if (block)
        out["blockId"] = *block;
    if (range)
        out["range"] = { { "start", range->first }, { "end", range->second } };
    return out;
}

// A numbered draft with its breakdown, notes and beats, and a rewrite of it: scene 1's revolver
// became a pistol, 3 was cut, a hallway scene came in between 5 and 6. The new file reuses the old
// ids at other places, so merging must renew them.
struct Drafts {
    script::DocumentPtr open;
    script::DocumentPtr incoming;
    OrderedJson production;
};

// With numbers, the open draft carries 1, 2, 3, 5 and 6 and the incoming one none. Without them,
// the open draft has none and the incoming kitchen scene alone brings 40, so a number can come
// from one side at most.
Drafts numbered_drafts(bool numbered = true)
{
    auto open = draft("o", { numbered ? "#1|INT. HOUSE - DAY" : "#INT. HOUSE - DAY", "Anna loads the old revolver carefully.",
        numbered ? "#2|EXT. GARDEN - DAY" : "#EXT. GARDEN - DAY", "Bees hum around the hive.",
        numbered ? "#3|INT. CELLAR - NIGHT" : "#INT. CELLAR - NIGHT", "Water drips from the pipes.",
        numbered ? "#5|INT. KITCHEN - DAY" : "#INT. KITCHEN - DAY", "Soup boils over the stove.",
        numbered ? "#6|EXT. ROOF - NIGHT" : "#EXT. ROOF - NIGHT", "Wind tears at the antenna." });
    // Ids follow the position in the list, and both drafts use the prefix "o". Here o4 is the
    // kitchen heading, while in the open draft o4 is the cellar, so matching by id would pair the
    // wrong scenes.
    auto incoming = draft("o", { "#INT. HOUSE - DAY", "Anna loads the old pistol carefully.", "#EXT. GARDEN - DAY",
        "Bees hum around the hive.", numbered ? "#INT. KITCHEN - DAY" : "#40|INT. KITCHEN - DAY", "Soup boils over the stove.",
        "#INT. HALLWAY - NIGHT", "Footsteps echo downstairs.", "#EXT. ROOF - NIGHT", "Wind tears at the antenna." });
    auto with_extras = std::make_shared<script::Document>(*open);
    // One note sits on a line that survives and one on a line of the cut cellar scene; the beats
    // below are split the same way.
    with_extras->comments = std::vector<script::Note> {
        { .id = "n1", .block_id = "o3", .start = 5, .end = 8, .quote = "hum", .author = "Writer", .at = "2026-01-01T00:00:00.000Z", .text = "Louder?" },
        { .id = "n2", .block_id = "o5", .start = 0, .end = 5, .quote = "Water", .author = "Writer", .at = "2026-01-01T00:00:00.000Z", .text = "Leak" },
    };
    with_extras->beats = std::vector<script::Beat> { { .id = "bt1", .text = "Cellar", .scene_id = "o4" },
        { .id = "bt2", .text = "Garden", .scene_id = "o2" } };
    OrderedJson production = production::empty_production();
    // Scene o0 has two tags, t1 with a place in the text and t4 without. A merge therefore reports
    // two tags for the house scene, though only the placed one can lose its word.
    production["tags"] = { tag("t1", "o0", "revolver", "o1", std::pair(20, 28)), tag("t2", "o6", "stove", "o7", std::pair(20, 25)),
        tag("t3", "o4", "pipes", "o5", std::pair(22, 27)), tag("t4", "o0", "Anna") };
    // The garden record stands before the house record, and the checks after the merge read them
    // by position.
    production["sceneBreakdowns"] = { { { "sceneId", "o2" }, { "reviewed", "old" } }, { { "sceneId", "o0" }, { "reviewed", "x" } } };
    return { with_extras, incoming, production };
}

TEST(MergeNewDraftTest, a_numbered_script_keeps_numbers_letters_new_scenes_and_omits_cut_ones)
{
    testing::FixedEnvironment environment;
    script::IdMaker ids(environment);
    auto drafts = numbered_drafts();
    auto outcome = merge_new_draft(*drafts.open, *drafts.incoming, drafts.production, ids);
    ASSERT_TRUE(outcome.error.empty()) << outcome.error;
    ASSERT_TRUE(outcome.merged);
    auto const& merged = *outcome.merged;
    // The kitchen keeps its open id o6 although the new file calls it o4. The cellar leaves only
    // its omitted heading, so its action line o5 is gone. The hallway follows 5 and precedes 6,
    // which gives it 5A without renumbering either neighbour.
    EXPECT_EQ(blocks_of(*merged.document),
        "o0 1 INT. HOUSE - DAY | o1 Anna loads the old pistol carefully. | o2 2 EXT. GARDEN - DAY | o3 Bees hum around the hive. | "
        "o4 ~3 INT. CELLAR - NIGHT | o6 5 INT. KITCHEN - DAY | o7 Soup boils over the stove. | * 5A INT. HALLWAY - NIGHT | "
        "* Footsteps echo downstairs. | o8 6 EXT. ROOF - NIGHT | o9 Wind tears at the antenna.");
    EXPECT_EQ(changes_of(merged.changes),
        "changed o0 1 INT. HOUSE - DAY tags 2 lost revolver | same o2 2 EXT. GARDEN - DAY tags 0 | cut o4 3 INT. CELLAR - NIGHT tags 1 | "
        "same o6 5 INT. KITCHEN - DAY tags 1 | added * 5A INT. HALLWAY - NIGHT tags 0 | same o8 6 EXT. ROOF - NIGHT tags 0");

    // Tags: the rewritten word loses its place, the kept one finds it again, the cut scene's and the
    // unplaced one stay as they were.
    auto const& tags = merged.production["tags"];
    // Comparing the whole text proves that "blockId" and "range" are removed, not left empty,
    // while "sceneId" still ties the tag to its scene.
    EXPECT_EQ(tags[0].dump(), R"({"id":"t1","sceneId":"o0","category":"props","name":"revolver"})");
    EXPECT_EQ(tags[1].dump(), R"({"id":"t2","sceneId":"o6","category":"props","name":"stove","blockId":"o7","range":{"start":20,"end":25}})");
    EXPECT_EQ(tags[2], drafts.production["tags"][2]);
    EXPECT_EQ(tags[3], drafts.production["tags"][3]);
    // The unchanged, checked scene stays checked; the rewritten one shows as changed.
    auto const& breakdowns = merged.production["sceneBreakdowns"];
    // The expected value is computed from the merged document, so the stored "old" must have been
    // replaced by a fresh fingerprint. The house record below keeps its "x".
    EXPECT_EQ(breakdowns[0]["reviewed"], production::scene_fingerprint(*merged.document, "o2"));
    EXPECT_EQ(breakdowns[1]["reviewed"], "x");

    // Notes and beats stay; the note on the cut line is kept (its block is gone), the beat of the
    // cut scene lets go of it.
    ASSERT_TRUE(merged.document->comments);
    ASSERT_EQ(merged.document->comments->size(), 2u);
    EXPECT_EQ((*merged.document->comments)[0].block_id, "o3");
    // The note still names o5. In the incoming file o5 was the soup line, so keeping incoming ids
    // would have moved this note onto unrelated text.
    EXPECT_FALSE(script::find_block(merged.document->blocks, (*merged.document->comments)[1].block_id));
    ASSERT_TRUE(merged.document->beats);
    // The beat is released even though the heading o4 is still in the document as an omitted
    // scene.
    EXPECT_FALSE((*merged.document->beats)[0].scene_id);
    EXPECT_EQ((*merged.document->beats)[1].scene_id, "o2");
    EXPECT_EQ(merged.document->id, drafts.open->id);
}

TEST(MergeNewDraftTest, an_unnumbered_script_lets_cut_scenes_go_and_keeps_the_new_numbers)
{
    testing::FixedEnvironment environment;
    script::IdMaker ids(environment);
    // Without numbers to preserve, the cellar heading disappears along with its action line
    // instead of staying as omitted.
    auto drafts = numbered_drafts(false);
    auto outcome = merge_new_draft(*drafts.open, *drafts.incoming, drafts.production, ids);
    ASSERT_TRUE(outcome.merged);
    EXPECT_EQ(blocks_of(*outcome.merged->document),
        "o0 - INT. HOUSE - DAY | o1 Anna loads the old pistol carefully. | o2 - EXT. GARDEN - DAY | o3 Bees hum around the hive. | "
        "o6 40 INT. KITCHEN - DAY | o7 Soup boils over the stove. | * - INT. HALLWAY - NIGHT | "
        "* Footsteps echo downstairs. | o8 - EXT. ROOF - NIGHT | o9 Wind tears at the antenna.");
    // The cut scene's tag is left for the breakdown to show as an orphan.
    EXPECT_EQ(outcome.merged->production["tags"][2]["sceneId"], "o4");
    // The cut scene is no longer among the blocks, so the change list is where its heading and tag
    // count can still be read.
    EXPECT_EQ(changes_of(outcome.merged->changes).find("cut o4 - INT. CELLAR - NIGHT tags 1") != std::string::npos, true);
}

TEST(MergeNewDraftTest, nothing_to_merge_and_merges_that_cannot_be_made)
{
    testing::FixedEnvironment environment;
    script::IdMaker ids(environment);
    auto with_scene = draft("o", { "#1|INT. A - DAY", "Same words here today." });
    auto no_scene = draft("n", { "Just action." });
    auto empty = production::empty_production();
    // A scene heading is needed on both sides: the merge yields nothing whether the new draft or
    // the open one lacks it.
    EXPECT_FALSE(merge_new_draft(*with_scene, *no_scene, empty, ids).merged);
    EXPECT_FALSE(merge_new_draft(*no_scene, *with_scene, empty, ids).merged);

    // A scene after the longest number a scene may carry has no lettered number left.
    auto longest = draft("o", { "#1234567890123456|INT. A - DAY", "Same words here today." });
    auto longer = draft("n", { "#INT. A - DAY", "Same words here today.", "#INT. B - NIGHT", "Different things happen." });
    auto outcome = merge_new_draft(*longest, *longer, empty, ids);
    EXPECT_FALSE(outcome.merged);
    EXPECT_EQ(outcome.error, "Ran out of scene suffixes");
}

TEST(MergeNewDraftTest, tags_are_found_ignoring_case_at_their_utf16_place)
{
    testing::FixedEnvironment environment;
    script::IdMaker ids(environment);
    auto open = draft("o", { "#INT. A - DAY", "A knife." });
    // "İ" lower-cases to two code units; matching must not shift the range by them.
    auto incoming = draft("n", { "#INT. A - DAY", "\xC4\xB0\xC4\xB0\xC4\xB0 A KNIFE." });
    auto record = production::empty_production();
    // Range ends are exclusive: in "A knife." the word covers 2 to 7.
    record["tags"] = { tag("t1", "o0", "knife", "o1", std::pair(2, 7)) };
    auto outcome = merge_new_draft(*open, *incoming, record, ids);
    ASSERT_TRUE(outcome.merged);
    auto const& moved = outcome.merged->production["tags"][0];
    // The id is read from the merged document, so the test does not depend on whether the
    // rewritten line kept o1 or got a new id.
    EXPECT_EQ(moved["blockId"], outcome.merged->document->blocks[1]->id);
    // Three "İ" and " A " take six UTF-16 units, so the word runs from 6 to 11. Counting UTF-8
    // bytes, or units of the lower-cased text, would start it at 9.
    EXPECT_EQ(moved["range"].dump(), R"({"start":6,"end":11})");
}

TEST(MergeNewDraftTest, bringing_it_in_is_one_step_that_undo_takes_back)
{
    testing::FixedEnvironment environment;
    Door door { environment };
    auto call = [&](std::string_view op, Json const& args = Json::object()) { return Json::parse(door.call(op, args.dump())); };
    auto drafts = numbered_drafts();
    Json project = { { "app", "quillane" }, { "version", 1 }, { "document", Json(script::document_to_json(*drafts.open)) },
        { "production", Json(drafts.production) } };
    ASSERT_TRUE(call("project.open", { { "text", project.dump() }, { "fileName", "House.quillane" } }).contains("ok"));
    // Both snapshots come from the door after opening, so later comparisons are not upset by
    // differences between the fixture and its opened form.
    Json before_document = call("document.get")["ok"]["document"];
    Json before_production = call("production.get")["ok"]["production"];

    Json incoming = Json(script::document_to_json(*drafts.incoming));
    Json preview = call("compare.mergeNewDraft", { { "document", incoming } });
    ASSERT_TRUE(preview.contains("ok")) << preview;
    // The cut tag is "pipes" in the cellar and the lost one "revolver" in the house. Garden,
    // kitchen and roof make up the three unchanged scenes.
    EXPECT_EQ(preview["ok"]["counts"].dump(), R"({"added":1,"changed":1,"cut":1,"cutTags":1,"lostTags":1,"same":3})");
    EXPECT_EQ(preview["ok"]["productionWork"], true);
    EXPECT_EQ(call("document.get")["ok"]["document"], before_document);

    Json brought = call("compare.bringInNewDraft", { { "document", incoming } });
    ASSERT_TRUE(brought.contains("ok")) << brought;
    EXPECT_EQ(brought["ok"]["document"]["blocks"].size(), 11u);
    EXPECT_NE(call("production.get")["ok"]["production"], before_production);

    // The merge altered the document and the production record together, and a single undo has to
    // restore both.
    ASSERT_TRUE(call("workspace.undo", { { "delta", false } }).contains("ok"));
    EXPECT_EQ(call("document.get")["ok"]["document"], before_document);
    EXPECT_EQ(call("production.get")["ok"]["production"], before_production);

    // A document the reader refuses changes nothing.
    Json refused = call("compare.bringInNewDraft", { { "document", { { "blocks", 7 } } } });
    EXPECT_TRUE(refused.contains("error"));
    EXPECT_EQ(call("document.get")["ok"]["document"], before_document);

    // The undo above put the original draft back, so it is compared here with the rewrite as the
    // earlier version. Only the house scene counts as changed; a cut or added scene is not
    // included.
    Json compared = call("compare.drafts", { { "earlier", incoming } });
    ASSERT_TRUE(compared.contains("ok")) << compared;
    EXPECT_EQ(compared["ok"]["changed"], 1);
}

}
}
