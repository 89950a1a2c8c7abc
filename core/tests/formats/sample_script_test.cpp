/*
 * Reads the built-in sample script and compares its title page and complete text with fixed
 * expectations, then reads it a second time to check that ids are not reused. The planted mistakes
 * are part of the expected result, so tidying the sample's wording or the reader correcting it
 * would fail the test.
 */
#include "formats/fountain_notation.h"
#include "support/fixed_environment.h"

#include <quillane/formats/sample_script.h>

#include <gtest/gtest.h>

namespace quillane::formats {
namespace {

TEST(SampleScriptTest, the_sample_is_a_titled_feature_of_two_night_exteriors_joined_by_a_transition)
{
    testing::FixedEnvironment environment;
    script::IdMaker ids(environment);
    auto sample = read_sample_script(ids);
    EXPECT_EQ(sample->format, script::FormatId::Feature);
    EXPECT_EQ(sample->title_page.title, "The Last Round");
    EXPECT_EQ(sample->title_page.credit, "Written by");
    EXPECT_EQ(sample->title_page.authors, (std::vector<std::string> { "Mara Quill" }));
    EXPECT_EQ(sample->title_page.draft_date, "First draft");
    // The first character gives the kind of block: "." heading, "!" action, "@" cue, "_"
    // parenthetical, "=" dialogue and ">" transition. The braces after a line mark a span with an
    // exclusive end, so 28 to 36 covers "properly" without its full stop.
    EXPECT_EQ(testing::notation(*sample),
        (std::vector<std::string> {
            ".EXT. CANAL TOWPATH - NIGHT",
            "!Fog lies low on the water. A row of old gas lamps runs along the towpath, most of them dark.",
            "!ODILE (60s), a lamplighter's pole over one shoulder, works her way down the line. Each lamp she "
            "touches blooms amber.",
            // Planted: "We see".
            "!We see a narrowboat slide out of the fog. At the tiller stands DESMOND (70s), wrapped in a coat "
            "older than the boat.",
            "@DESMOND",
            "=You're late tonight.",
            "@ODILE",
            // Planted: a parenthetical that starts upper case and ends with a period.
            "_(Not looking up.)",
            "=The wind keeps blowing them out.",
            "@DESMOND",
            "=Last round?",
            "@ODILE",
            "=Last round. They switch the whole canal to electric on Monday.",
            // Planted: a misspelt repeat of a cue.
            "@DESMUND",
            "=Then I'd better see it done properly. {i28-36}",
            "!He cuts the engine. The boat drifts alongside her, keeping pace.",
            ">CUT TO:",
            // Planted: a lower-case heading with a double hyphen.
            ".ext. lock keeper's cottage -- night",
            "!The towpath ends at a small cottage beside the lock gates. One lamp is left, the tallest.",
            "!Odile raises the pole. The flame catches, wavers, holds.",
            // Planted: a lower-case extension.
            "@DESMOND (o.s.)",
            "=Forty years, and you never missed one.",
            "!She lowers the pole and looks back down the line of lights, all of them burning.",
            "@ODILE",
            "=Not one.",
            ">FADE OUT.",
        }));

    // Both reads share one id maker, so the second copy must get a new document id and new block
    // ids although its content comes from the same sample.
    auto again = read_sample_script(ids);
    EXPECT_NE(again->id, sample->id);
    EXPECT_NE(again->blocks[0]->id, sample->blocks[0]->id);
}

}
}
