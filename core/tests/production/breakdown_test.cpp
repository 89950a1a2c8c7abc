#include "support/fixed_environment.h"
#include "support/script_builder.h"

#include <quillane/layout/pagination.h>
#include <quillane/production/breakdown.h>
#include <quillane/production/categories.h>
#include <quillane/production/production.h>
#include <quillane/text/json_limits.h>

#include <gtest/gtest.h>

namespace quillane::production {
namespace {

using script::BlockType;
using testing::block;

script::DocumentPtr roof_script()
{
    return testing::document({
        block("s1", BlockType::SceneHeading, "EXT. ROOF - NIGHT"),
        block("a1", BlockType::Action, "Maya slowly raises a VINTAGE REVOLVER while two cops wait by the POLICE CAR."),
        block("c1", BlockType::Character, "MAYA"),
        block("d1", BlockType::Dialogue, "Drop the gun."),
        block("s2", BlockType::SceneHeading, "INT. KITCHEN - DAY"),
        block("a2", BlockType::Action, "A gun lies there. THE DOOR opens. JOHN'S CAR idles, WALKING, then INT, then BANG! TWO COPS enter. MAYA waits."),
        block("p2", BlockType::Parenthetical, "(12)"),
        block("s3", BlockType::SceneHeading, "INT. HALL - DAY"),
        block("a3", BlockType::Action, "THIS LINE IS WRITTEN ENTIRELY IN CAPITALS, A GUN TOO"),
    });
}

// Tags as "scene category name [block start-end]", one per line, in record order.
std::string tags_of(OrderedJson const& production)
{
    std::string out;
    for (auto const& tag : production["tags"]) {
        out += tag["sceneId"].get<std::string>() + " " + tag["category"].get<std::string>() + " " + tag["name"].get<std::string>();
        if (tag.contains("blockId"))
            out += " " + tag["blockId"].get<std::string>() + " " + std::to_string(tag["range"]["start"].get<int>()) + "-"
                + std::to_string(tag["range"]["end"].get<int>());
        out += "\n";
    }
    return out;
}

struct Fixture : ::testing::Test {
    testing::FixedEnvironment environment;
    script::DocumentPtr document = roof_script();
    SceneList scenes = scene_list(*document, layout::paginate(document));
    ScriptView script { *document, scenes };
    OrderedJson empty = empty_production();

    OrderedJson tag(OrderedJson const& record, char const* block_id, std::size_t start, std::size_t end, char const* category,
        bool all = false)
    {
        return tag_selection(record, script, { block_id, start, end }, category, all, environment).production;
    }
};

using BreakdownTest = Fixture;

TEST_F(BreakdownTest, tagging_a_selection)
{
    // Words in a heading tag that scene; everywhere skips headings, and the first mention per scene counts.
    EXPECT_EQ(tags_of(tag(empty, "s1", 5, 9, "set_dressing")), "s1 set_dressing ROOF s1 5-9\n");
    EXPECT_EQ(tags_of(tag(empty, "d1", 9, 12, "props", true)), "s1 props gun d1 9-12\ns2 props gun a2 2-5\ns3 props gun a3 45-48\n");
    EXPECT_EQ(tag_everywhere(empty, script, "set_dressing", "roof", environment).added, 0u);
    // Nothing for blanks, for 121 characters, or for a name the scene has in any case.
    EXPECT_EQ(tag(empty, "a1", 4, 5, "props"), empty);
    auto long_script = testing::document({ block("s", BlockType::SceneHeading, "INT. A"), block("a", BlockType::Action, std::string(130, 'x')) });
    auto long_scenes = scene_list(*long_script, layout::paginate(long_script));
    EXPECT_EQ(tag_selection(empty, { *long_script, long_scenes }, { "a", 0, 121 }, "props", false, environment).production, empty);
    EXPECT_EQ(tag_selection(empty, { *long_script, long_scenes }, { "a", 0, 120 }, "props", false, environment).added, 1u);
    OrderedJson with_gun = tag_by_name(empty, script, "s1", "props", "Gun", false, environment).production;
    EXPECT_EQ(tag(with_gun, "d1", 9, 12, "props"), with_gun);
}

TEST_F(BreakdownTest, matching_ignores_case_with_offsets_in_the_original_text)
{
    auto dotted = testing::document({ block("s", BlockType::SceneHeading, "INT. A"),
        block("a", BlockType::Action, "İİİ takes the GUN. İ gun") });
    auto dotted_scenes = scene_list(*dotted, layout::paginate(dotted));
    auto tagged = tag_everywhere(empty, { *dotted, dotted_scenes }, "props", "gun", environment);
    EXPECT_EQ(tags_of(tagged.production), "s props gun a 14-17\n");
    auto marks = tag_marks(*dotted->blocks[1], tagged.production);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].start, 14u);
}

TEST_F(BreakdownTest, what_comes_with_an_element_is_tagged_once)
{
    OrderedJson linked = link_elements(empty, { "props", "A" }, { "props", "B" }, false, environment).production;
    linked = link_elements(linked, { "props", "B" }, { "props", "A" }, false, environment).production;
    auto tagged = tag_by_name(linked, script, "s1", "props", "A", false, environment);
    EXPECT_EQ(tags_of(tagged.production), "s1 props A\ns1 props B\n");
    EXPECT_EQ(tagged.added, 2u);
}

TEST_F(BreakdownTest, merging_and_renaming)
{
    OrderedJson record = tag_by_name(empty, script, "s1", "props", "Revolver", false, environment).production;
    record = tag_by_name(record, script, "s1", "props", "Gun", false, environment).production;
    record["tags"].push_back({ { "id", "t_p" }, { "sceneId", "s1" }, { "category", "props" }, { "name", "Pistol" },
        { "blockId", "d1" }, { "range", { { "start", 9 }, { "end", 12 } } } });
    record = update_element(record, "props", "gun", { { "vendor", "Acme" } }, environment);
    record = merge_elements(record, "props", { "Gun", "gun", "Pistol" }, "Revolver", environment);
    EXPECT_EQ(tags_of(record), "s1 props Revolver\ns1 props Revolver d1 9-12\n");
    ASSERT_EQ(record["elements"].size(), 1u);
    EXPECT_EQ(record["elements"][0]["name"], "Revolver");
    EXPECT_EQ(record["elements"][0]["vendor"], "Acme");
    EXPECT_EQ(record["elements"][0]["aliases"].dump(), R"(["Gun","Pistol"])");

    OrderedJson renamed = rename_element(tag_by_name(empty, script, "s2", "props", "Mug", false, environment).production,
        "props", "Mug", "Cup", environment);
    EXPECT_EQ(tags_of(renamed), "s2 props Cup\n");
    EXPECT_EQ(renamed["elements"][0]["aliases"].dump(), R"(["Mug"])");
    EXPECT_EQ(rename_element(renamed, "props", "Cup", " cup ", environment), renamed);
}

TEST_F(BreakdownTest, categories)
{
    auto drones = add_category(empty, "Drones", "#112233");
    EXPECT_EQ(drones.id, "custom:drones");
    EXPECT_EQ(add_category(drones.production, " drones ", "#000000").id, "custom:drones");
    EXPECT_EQ(add_category(empty, "  ", "").id, "miscellaneous");

    // Removing it moves its elements to Miscellaneous, one tag per scene.
    OrderedJson record = tag_by_name(drones.production, script, "s1", "custom:drones", "Quad", false, environment).production;
    record = tag_by_name(record, script, "s1", "miscellaneous", "quad", false, environment).production;
    record = update_element(record, "miscellaneous", "Quad", { { "notes", "Spare" } }, environment);
    record = update_element(record, "custom:drones", "Quad", { { "vendor", "Sky" } }, environment);
    record = remove_category(record, "custom:drones");
    EXPECT_EQ(tags_of(record), "s1 miscellaneous quad\n");
    ASSERT_EQ(record["elements"].size(), 1u);
    EXPECT_EQ(record["elements"][0]["vendor"], "Sky");
    EXPECT_EQ(record["elements"][0]["notes"], "Spare");
    EXPECT_EQ(remove_category(record, "props"), record);

    // After the reset, custom categories come before the standard ones.
    OrderedJson moved = move_category(add_category(empty, "Drones", "#112233").production, "custom:drones", 99);
    moved = change_category(moved, "props", std::string_view("Things"), std::nullopt, true);
    OrderedJson reset = reset_categories(moved);
    auto list = effective_categories(reset);
    EXPECT_EQ(list[0].id, "custom:drones");
    EXPECT_EQ(list[4].label, "Props");
    EXPECT_FALSE(list[4].hidden);

    // Colliding and long labels keep ids the reader takes.
    OrderedJson many = empty;
    std::vector<std::string> ids;
    for (auto const* label : { "A-B", "A B", "A.B", "A  b!", "İstanbul crew" }) {
        auto added = add_category(many, label, "#5C8A8A");
        many = added.production;
        ids.push_back(added.id);
    }
    EXPECT_EQ(ids, (std::vector<std::string> { "custom:a_b", "custom:a_b_2", "custom:a_b_3", "custom:a_b_4", "custom:istanbul_crew" }));
    std::string forty(40, 'q');
    for (int i = 0; i < 12; ++i) {
        auto added = add_category(many, forty.substr(0, 39) + static_cast<char>('!' + i), "");
        EXPECT_TRUE(is_custom_category_id(added.id)) << added.id;
        many = added.production;
    }
    EXPECT_EQ(read_production(many), many);
}

TEST_F(BreakdownTest, suggestions_in_capitals_known_names_and_speaking_parts)
{
    OrderedJson record = tag_by_name(empty, script, "s3", "props", "Table", false, environment).production;
    std::string out;
    for (auto const& one : suggest_tags(script, record))
        out += one.scene_id + " " + one.category + " " + one.name + " " + one.reason + "\n";
    EXPECT_EQ(out,
        "s1 weapons Vintage revolver caps\n"
        "s1 vehicles Police car caps\n"
        "s1 cast MAYA speaking\n"
        "s2 sound Bang caps\n"
        "s2 background Two cops caps\n");
    auto accepted = accept_suggestions(record, suggest_tags(script, record), environment);
    EXPECT_EQ(accepted.added, 5u);
    // What was tagged in one scene is now known in the others ("two cops" waits on the roof).
    auto known = suggest_tags(script, accepted.production);
    ASSERT_EQ(known.size(), 1u);
    EXPECT_EQ(known[0].scene_id + " " + known[0].name + " " + known[0].reason, "s1 Two cops known");
    EXPECT_EQ(known[0].range->start, 44u);
}

TEST_F(BreakdownTest, adding_stops_at_the_tag_limit_and_says_how_many_were_left_out)
{
    OrderedJson full = empty;
    for (std::size_t i = 0; i + 2 < max_tags; ++i)
        full["tags"].push_back({ { "id", "t" + std::to_string(i) }, { "sceneId", "s9" }, { "category", "props" }, { "name", "x" } });
    auto accepted = accept_suggestions(full, suggest_tags(script, full), environment);
    EXPECT_EQ(accepted.added, 2u);
    EXPECT_EQ(accepted.left_out, 3u);
    EXPECT_EQ(accepted.production["tags"].size(), max_tags);
}

TEST_F(BreakdownTest, flag_suggestions)
{
    std::string out;
    for (auto const& one : suggest_flags(script, empty))
        out += one.scene_id + " " + one.flag + " " + one.words + "\n";
    // The heading is searched too: a roof is at height.
    EXPECT_EQ(out,
        "s1 night_exterior EXT. ROOF - NIGHT\n"
        "s1 heights ROOF\n"
        "s1 weapons REVOLVER\n"
        "s2 weapons gun\n"
        "s2 minors (12)\n"
        "s3 weapons GUN\n");
    auto both = testing::document({ block("h", BlockType::SceneHeading, "INT./EXT. ROOF - NIGHT") });
    auto both_scenes = scene_list(*both, layout::paginate(both));
    std::string heading;
    for (auto const& one : suggest_flags({ *both, both_scenes }, empty))
        heading += one.flag + " ";
    EXPECT_EQ(heading, "night_exterior heights ");

    OrderedJson dismissed = set_flag(empty, "s1", "heights", false);
    OrderedJson weapons = tag_by_name(dismissed, script, "s2", "weapons", "Knife", false, environment).production;
    out.clear();
    for (auto const& one : suggest_flags(script, weapons))
        out += one.scene_id + " " + one.flag + "\n";
    EXPECT_EQ(out, "s1 night_exterior\ns1 weapons\ns2 minors\ns3 weapons\n");
    OrderedJson set = set_flag(dismissed, "s1", "heights", true);
    EXPECT_EQ(set["sceneBreakdowns"].dump(), R"([{"sceneId":"s1","flags":["heights"]}])");
    EXPECT_EQ(scene_flags(weapons, "s2"), (std::vector<std::string> { "weapons" }));
}

TEST_F(BreakdownTest, rewrites_are_found_by_fingerprint_and_words)
{
    OrderedJson record = mark_checked(tag(empty, "d1", 9, 12, "props"), *document, "s1");
    record = tag_by_name(record, script, "s9", "props", "Ghost", false, environment).production;
    auto same = review_rewrites(*document, record);
    EXPECT_TRUE(same.changed_scenes.empty());
    EXPECT_TRUE(same.lost_tags.empty());
    auto edited = testing::document({ block("s1", BlockType::SceneHeading, "EXT. ROOF - NIGHT"), block("d1", BlockType::Dialogue, "Drop it.") });
    OrderedJson orphan = record;
    orphan["tags"].push_back({ { "id", "tx" }, { "sceneId", "gone" }, { "category", "props" }, { "name", "x" } });
    auto review = review_rewrites(*edited, orphan);
    EXPECT_EQ(review.changed_scenes, (std::vector<std::string> { "s1" }));
    EXPECT_EQ(review.lost_tags.size(), 1u);
    EXPECT_EQ(review.orphan_tags, (std::vector<std::string> { "tx" }));
    EXPECT_TRUE(tag_marks(*edited->blocks[1], record).empty());
    // FNV-1a of "scene_heading|EXT. ROOF - NIGHT" differs from that of the edited scene.
    EXPECT_NE(scene_fingerprint(*document, "s1"), scene_fingerprint(*edited, "s1"));
    EXPECT_EQ(scene_fingerprint(*document, "s1"), scene_fingerprint(*roof_script(), "s1"));
}

TEST_F(BreakdownTest, every_record_an_operation_returns_reads_back_unchanged)
{
    std::vector<OrderedJson> results;
    OrderedJson record = empty;
    auto keep = [&](OrderedJson next) {
        results.push_back(next);
        record = std::move(next);
    };
    keep(tag(record, "d1", 9, 12, "props", true));
    keep(tag(record, "s1", 5, 9, "set_dressing"));
    keep(accept_suggestions(record, suggest_tags(script, record), environment).production);
    keep(update_element(record, "props", "gun", { { "cost", 12.5 }, { "aliases", { "pistol", " " } }, { "flags", { "water", "x" } } }, environment));
    keep(update_element(record, "props", "gun", { { "cost", -1 } }, environment));
    keep(set_quantity_and_note(record, record["tags"][0]["id"].get<std::string>(), 2.6, std::string("  Loaded ")));
    keep(link_elements(record, { "props", "gun" }, { "props", "Holster" }, true, environment).production);
    keep(add_category(record, "Drones & more", "bad").production);
    keep(tag_by_name(record, script, "s2", "custom:drones_more", "Quad", true, environment).production);
    keep(move_element(record, "custom:drones_more", "Quad", "props"));
    keep(merge_elements(record, "props", { "Holster", "gun" }, "Gun belt", environment));
    keep(move_category(record, "props", 0));
    keep(change_category(record, "cast", std::string_view("  "), std::string_view("#ABCDEF"), true));
    keep(set_flag(record, "s2", "water", true));
    keep(set_flag(record, "s2", "minors", false));
    keep(mark_checked(record, *document, "s3"));
    keep(keep_tag_without_position(record, record["tags"][0]["id"].get<std::string>()));
    keep(remove_everywhere(record, "props", "Gun belt"));
    keep(remove_category(record, "custom:drones_more"));
    keep(reset_categories(record));
    for (std::size_t i = 0; i < results.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read_production(results[i]).dump(), results[i].dump());
    }
}

}
}
