/*
 * Checks the rules that read scene headings: the INT./EXT. prefix, the time of day, scenes left
 * empty, and one location spelled in several ways. The first two run tables of headings, each put
 * in a document of its own, and compare both the reported issue and the text after the first fix.
 * The others need several headings at once, because their result depends on neighbouring blocks or
 * on how often a spelling occurs.
 */
#include "checker/checker_notation.h"

#include <gtest/gtest.h>

namespace quillane::checker {
namespace {

using namespace notation;

TEST(SceneHeadingPrefix, the_prefix_is_tested_upper_cased_and_mended_to_its_standard_form)
{
    // The fixed text is what the block reads after its first fix, or "(no fix)" when the rule has
    // nothing to offer.
    struct Case {
        std::string heading;
        Found expected;
        std::string fixed;
    };
    // The button previews the heading in capitals, but the applied fix replaces only the prefix
    // and leaves the rest as typed: "int kitchen - day" is previewed as "INT. KITCHEN - DAY" and
    // becomes "INT. kitchen - day". Two blanks after a correct "INT." are an error as well, mended
    // to one.
    Case const cases[] = {
        { "int. kitchen - day", {}, "(no fix)" },
        { "I/E. PORCH - DAY", {}, "(no fix)" },
        { "int kitchen - day", { "b0 error: Use the standard prefix \"INT.\". [Change to \"INT. KITCHEN - DAY\"]" },
            "INT. kitchen - day" },
        { "INTERIOR/EXTERIOR CAR - DAY", { "b0 error: Use the standard prefix \"INT./EXT.\". [Change to \"INT./EXT. CAR - DAY\"]" },
            "INT./EXT. CAR - DAY" },
        { "ext / int car - day", { "b0 error: Use the standard prefix \"EXT./INT.\". [Change to \"EXT./INT. CAR - DAY\"]" },
            "EXT./INT. car - day" },
        { "i / e porch - day", { "b0 error: Use the standard prefix \"I/E.\". [Change to \"I/E. PORCH - DAY\"]" },
            "I/E. porch - day" },
        { "Establishing city - dawn", { "b0 error: Use the standard prefix \"EST.\". [Change to \"EST. CITY - DAWN\"]" },
            "EST. city - dawn" },
        { "INT.  KITCHEN - DAY", { "b0 error: Use the standard prefix \"INT.\". [Change to \"INT. KITCHEN - DAY\"]" },
            "INT. KITCHEN - DAY" },
        { "KITCHEN - DAY",
            { "b0 error: Scene heading needs INT. or EXT. so production knows where it shoots. [Add INT.; Add EXT.]" },
            "INT. KITCHEN - DAY" },
        // INT followed by a letter is a word of its own.
        { "INTO THE NIGHT",
            { "b0 error: Scene heading needs INT. or EXT. so production knows where it shoots. [Add INT.; Add EXT.]" },
            "INT. INTO THE NIGHT" },
    };
    Checking checking;
    for (Case const& row : cases) {
        SCOPED_TRACE(row.heading);
        auto script = doc({ heading(row.heading) });
        EXPECT_EQ(checking.found(script, "screen/scene-heading-prefix"), row.expected);
        EXPECT_EQ(checking.fixed_text(script, "screen/scene-heading-prefix", 0), row.fixed);
    }
    // The final 1 picks the second fix, "Add EXT.", which the table never applies.
    auto no_prefix = doc({ heading("KITCHEN") });
    EXPECT_EQ(checking.fixed_text(no_prefix, "screen/scene-heading-prefix", 0, 1), "EXT. KITCHEN");
}

TEST(SceneHeadingTime, a_time_of_day_follows_a_spaced_hyphen)
{
    // Left open on purpose: the cases below append the suggested heading and the closing quote and
    // bracket.
    std::string const separate = "b0 warning: Separate the time of day with \" - \". [Change to \"";
    std::string const add = "b0 warning: Add a time of day (DAY, NIGHT, CONTINUOUS...). The schedule groups scenes by it. "
                            "[Add - DAY; Add - NIGHT]";
    struct Case {
        std::string heading;
        Found expected;
        std::string fixed;
    };
    // A double hyphen, an em or en dash, or a hyphen with a blank on just one side is mended if a
    // time of day ends the heading. In "-- DAY 2" the time is not last, so the rule asks for one
    // instead. A hyphen with no blanks, as in "HOUSE-DAY", is read as part of the name. After a
    // proper " - " more words may follow the time, as in "SUNSET GLOW", but "DAYBREAK" does not
    // count as DAY. Trailing blanks are dropped before " - DAY" is added.
    Case const cases[] = {
        { "INT. PICKUP TRUCK -- CONTINUOUS", { separate + "INT. PICKUP TRUCK - CONTINUOUS\"]" }, "INT. PICKUP TRUCK - CONTINUOUS" },
        { "ext. lock keeper's cottage -- night", { separate + "EXT. LOCK KEEPER'S COTTAGE - NIGHT\"]" },
            "ext. lock keeper's cottage - night" },
        { "INT. HOUSE \u2014 NIGHT", { separate + "INT. HOUSE - NIGHT\"]" }, "INT. HOUSE - NIGHT" },
        { "INT. HOUSE\u2013DAY", { separate + "INT. HOUSE - DAY\"]" }, "INT. HOUSE - DAY" },
        { "INT. HOUSE -NIGHT", { separate + "INT. HOUSE - NIGHT\"]" }, "INT. HOUSE - NIGHT" },
        { "INT. HOUSE-  LATE NIGHT", { separate + "INT. HOUSE - LATE NIGHT\"]" }, "INT. HOUSE - LATE NIGHT" },
        { "INT. HOUSE - SUNSET GLOW", {}, "(no fix)" },
        { "int. house - moments later", {}, "(no fix)" },
        { "INT. HOUSE - KITCHEN - SAME", {}, "(no fix)" },
        { "INT. HOUSE - NOON", { add }, "INT. HOUSE - NOON - DAY" },
        { "INT. HOUSE - DAYBREAK", { add }, "INT. HOUSE - DAYBREAK - DAY" },
        { "INT. HOUSE-DAY", { add }, "INT. HOUSE-DAY - DAY" },
        { "INT. HOUSE -- DAY 2", { add }, "INT. HOUSE -- DAY 2 - DAY" },
        { "INT. HOUSE ", { add }, "INT. HOUSE - DAY" },
    };
    Checking checking;
    for (Case const& row : cases) {
        SCOPED_TRACE(row.heading);
        auto script = doc({ heading(row.heading) });
        EXPECT_EQ(checking.found(script, "screen/scene-heading-time"), row.expected);
        EXPECT_EQ(checking.fixed_text(script, "screen/scene-heading-time", 0), row.fixed);
    }
    EXPECT_EQ(checking.fixed_text(doc({ heading("INT. HOUSE") }), "screen/scene-heading-time", 0, 1), "INT. HOUSE - NIGHT");
}

TEST(EmptyScene, a_heading_needs_something_before_the_next_heading_or_transition)
{
    script::Block omitted = heading("INT. CELLAR - DAY");
    omitted.omitted = true;
    // b0 holds only a note, which does not fill a scene. b2 has action, and b4 is marked omitted
    // and therefore exempt. b5 is cut off by the transition before anything happens, and b7 runs
    // into the end of the script.
    auto script = doc({
        heading("INT. HALL - DAY"),
        block(script::BlockType::Note, "fix later"),
        heading("INT. STAIRS - DAY"),
        action("Lena climbs."),
        omitted,
        heading("INT. ATTIC - DAY"),
        transition("CUT TO:"),
        heading("EXT. ROOF - NIGHT"),
    });
    std::string const empty = " warning: This scene is empty. Add action, or mark it OMITTED if it was cut.";
    EXPECT_EQ(Checking().found(script, "screen/empty-scene"), (Found { "b0" + empty, "b5" + empty, "b7" + empty }));
}

TEST(LocationConsistency, the_spelling_most_headings_use_is_the_right_one_punctuation_ignored)
{
    // Letter case and the apostrophe are ignored, so the first three headings name one place.
    // "LENA'S KITCHEN" occurs twice and "LENAS KITCHEN" once, so b1 is the one reported. The yard
    // stays out of the group.
    auto script = doc({
        heading("INT. LENA'S KITCHEN - DAY"),
        heading("int. lenas kitchen - night"),
        heading("INT. LENA'S KITCHEN - NIGHT"),
        heading("EXT. YARD - DAY"),
    });
    Checking checking;
    EXPECT_EQ(checking.found(script, "screen/location-consistency"),
        (Found { "b1 warning: \"LENAS KITCHEN\" looks like \"LENA'S KITCHEN\" spelled differently. [Use \"LENA'S KITCHEN\"]" }));
    // Unlike the prefix fix, this one leaves the whole heading in capitals, including the parts
    // that were not misspelled.
    EXPECT_EQ(checking.fixed_text(script, "screen/location-consistency", 1), "INT. LENA'S KITCHEN - NIGHT");

    // On a tie the spelling seen first is right.
    auto tie = doc({ heading("INT. LENAS KITCHEN - DAY"), heading("INT. LENA'S KITCHEN - DAY") });
    EXPECT_EQ(checking.found(tie, "screen/location-consistency"),
        (Found { "b1 warning: \"LENA'S KITCHEN\" looks like \"LENAS KITCHEN\" spelled differently. [Use \"LENAS KITCHEN\"]" }));
}

TEST(LocationConsistency, locations_with_no_latin_letters_or_digits_are_not_one_place)
{
    // Stripped to A to Z and 0 to 9 both would be empty; grouping them would make one a misspelling
    // of the other and fix all would rename every such location to one.
    auto script = doc({
        heading("INT. \u041A\u0423\u0425\u041D\u042F - DAY"),
        heading("INT. \u041F\u041E\u0414\u0412\u0410\u041B - NIGHT"),
        heading("INT. \u5BA2\u5385 - NIGHT"),
    });
    Checking checking;
    EXPECT_EQ(checking.found(script, "screen/location-consistency"), Found {});
    // This compares document pointers, so with nothing to fix fix_all has to hand back the very
    // document it was given and not an equal copy.
    EXPECT_EQ(fix_all(script, checking.ids).document, script);
}

}
}
