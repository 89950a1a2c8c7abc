/*
 * Checks the rules that depend on a script's format: act breaks for TV, length limits, prose
 * quotation marks, and the timing and columns of a commercial. The tests build a small document,
 * ask Checking for the issues of one rule id, and compare them with strings of the form "block
 * severity: message [fixes]". Where a fix matters, the test applies it and inspects the resulting
 * document. The row and spot helpers build the two-column commercial scripts that the av rules
 * read.
 */
#include "checker/checker_notation.h"

#include <gtest/gtest.h>

namespace quillane::checker {
namespace {

using namespace notation;
using script::BlockType;
using script::FormatId;

// Audio has no default, so a caller must choose between no audio at all (nullopt) and an audio
// text that is empty or blank. Seconds left out means that the shot has no set duration.
script::Block row(std::string video, std::optional<std::string> audio, std::optional<double> seconds = {})
{
    script::Block out = block(BlockType::AvRow, std::move(video));
    out.audio = std::move(audio);
    out.seconds = seconds;
    return out;
}

// Works on a copy of what doc builds, because the format and the spot length have to be set
// afterwards. The length is in seconds and is 30 unless a test passes another.
script::DocumentPtr spot(std::initializer_list<script::Block> rows, double length = 30)
{
    auto out = std::make_shared<script::Document>(*doc(rows));
    out->format = FormatId::Commercial;
    out->spot = script::spot_of_length(length);
    return out;
}

TEST(ActStructure, tv_scripts_without_act_breaks_get_act_one_offered)
{
    auto script = in_format(doc({ heading("INT. HALL - DAY"), action("Go.") }), FormatId::TvSingleCam);
    Checking checking;
    EXPECT_EQ(checking.found(script, "tv/act-structure"),
        (Found { "b0 suggestion: No act breaks yet. Add TEASER or ACT ONE so the episode's structure shows in the navigator. "
                 "[Insert ACT ONE at the top]" }));
    auto after = checking.fixed(script, "tv/act-structure");
    ASSERT_TRUE(after);
    // The two original blocks plus the act break, which the fix puts in front of them.
    ASSERT_EQ(after->blocks.size(), 3u);
    EXPECT_EQ(after->blocks[0]->type, BlockType::ActBreak);
    EXPECT_EQ(after->blocks[0]->text, "ACT ONE");

    // The rule must fall silent once its own fix is applied. It also stays silent on a TV script
    // with no blocks, and on the same unfixed script in a format that is not television.
    EXPECT_EQ(checking.found(after, "tv/act-structure"), Found {});
    EXPECT_EQ(checking.found(in_format(doc({}), FormatId::TvMultiCam), "tv/act-structure"), Found {});
    EXPECT_EQ(checking.found(in_format(script, FormatId::Short), "tv/act-structure"), Found {});
}

TEST(FormatLength, drafts_longer_than_the_format_usually_runs)
{
    // Forty-one pages of a short film, one action on each.
    auto pages = std::make_shared<script::Document>();
    pages->format = FormatId::Short;
    // A page break goes before every action but the first, so 40 breaks make 41 pages, one over
    // the short film's upper limit. The blocks are not built through doc, so they get their ids
    // here.
    for (int i = 0; i < 41; ++i) {
        if (i > 0)
            pages->blocks.push_back(std::make_shared<script::Block const>(block(BlockType::PageBreak, "", "p" + std::to_string(i))));
        pages->blocks.push_back(std::make_shared<script::Block const>(block(BlockType::Action, "Page.", "a" + std::to_string(i))));
    }
    Checking checking;
    EXPECT_EQ(checking.found(pages, "format/length"),
        (Found { "doc suggestion: 41 pages. A short film usually runs 1 to 40." }));
    // Only the format differs, so this shows that the limit belongs to the format and not to the
    // page count alone.
    EXPECT_EQ(checking.found(in_format(pages, FormatId::Feature), "format/length"), Found {});

    std::string thousand;
    for (int i = 0; i < 1000; ++i)
        thousand += "word ";
    auto novel = std::make_shared<script::Document>();
    novel->format = FormatId::Novel;
    // 120 paragraphs of 1000 words make exactly 120000, the upper limit, which still passes. The
    // single word added below tips it to 120001. Prose is measured in words here, not in pages.
    for (int i = 0; i < 120; ++i)
        novel->blocks.push_back(std::make_shared<script::Block const>(block(BlockType::Paragraph, thousand, "n" + std::to_string(i))));
    EXPECT_EQ(checking.found(novel, "format/length"), Found {});
    novel->blocks.push_back(std::make_shared<script::Block const>(block(BlockType::Paragraph, "More.", "last")));
    EXPECT_EQ(checking.found(novel, "format/length"),
        (Found { "doc suggestion: 120001 words. A novel manuscript usually runs 50000 to 120000." }));
}

TEST(UnbalancedQuotes, every_opening_quote_is_closed)
{
    // b0 has one straight quote, an odd number, and b2 opens a curly quote without closing it. b1
    // is a matched curly pair, and b3 holds four straight quotes, so both pass.
    auto script = in_format(doc({ block(BlockType::Paragraph, "He said \"hi."), block(BlockType::Paragraph, "\u201CHi,\u201D she said."),
                                    block(BlockType::Paragraph, "\u201CHi, she said."), block(BlockType::Paragraph, "\"A\" and \"B\"") }),
        FormatId::Novel);
    std::string const message = " warning: Unbalanced quotation marks in this paragraph.";
    EXPECT_EQ(Checking().found(script, "prose/unbalanced-quotes"), (Found { "b0" + message, "b2" + message }));
}

TEST(Runtime, the_spot_runs_over_or_leaves_time_open)
{
    Checking checking;
    // The shots add up to 20 + 15 = 35 seconds, 5 over. The label "VO:" is not counted as spoken,
    // which leaves four words. The suggested cut fits 2.5 words a second: 5 x 2.5 = 12.5, shown as
    // 13.
    EXPECT_EQ(checking.found(spot({ row("Bread.", "VO: Fresh bread, every morning.", 20), row("Logo.", "", 15) }), "av/runtime"),
        (Found { "doc warning: Runs about :35 for a :30 spot (4 spoken words). Cut roughly 13 words or shorten shots." }));
    EXPECT_EQ(checking.found(spot({ row("Bread.", "", 10) }), "av/runtime"),
        (Found { "doc suggestion: Runs about :10, leaving 20 seconds open in a :30 spot." }));
    // Five open seconds out of 30 are tolerated, while the 20 in the case above are reported.
    EXPECT_EQ(checking.found(spot({ row("Bread.", "", 25) }), "av/runtime"), Found {});
    // From a minute upwards times are written as minutes and seconds. Thirty seconds over at 2.5
    // words a second gives the 75 words, even though nothing is spoken in this spot.
    EXPECT_EQ(checking.found(spot({ row("Bread.", "", 90) }, 60), "av/runtime"),
        (Found { "doc warning: Runs about 1:30 for a 1:00 spot (0 spoken words). Cut roughly 75 words or shorten shots." }));
}

TEST(EmptyColumn, rows_need_a_picture_and_silent_shots_a_duration)
{
    // The second row's audio is only blanks and counts as silent, so it needs a duration. The
    // third is silent too but has its 4 seconds, and the last has both columns filled.
    auto script = spot({ row("", "VO: Hi."), row("Bread.", "  "), row("Bread.", std::nullopt, 4), row("Bread.", "VO: Hi.") });
    Checking checking;
    EXPECT_EQ(checking.found(script, "av/empty-column"),
        (Found { "b0 warning: This audio has no picture. Describe what we see in the VIDEO column.",
            "b1 suggestion: Silent shot: set how long it holds so the timing is right. [Set to 2 seconds]" }));
    // The last two arguments pick the fix and then the issue, both from zero: the first fix of the
    // second issue, which is the one on b1.
    auto after = checking.fixed(script, "av/empty-column", 0, 1);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->blocks[1]->seconds, 2);
}

TEST(AudioLabels, labels_take_their_standard_form_and_on_screen_text_moves_to_video)
{
    // The first row covers a label without its colon, a lower-case one, the short form "vo:", and
    // a line that merely begins with the letters "Vo" and must stay as it is. In the second row
    // SUPER is indented, so labels have to be found after leading blanks.
    auto script = spot({
        row("Bread.", "sfx door slams\nvo: Fresh bread.\nMUSIC: Up\nanncr (v.o.): Every day.\nVoices murmur."),
        row("Bread.", "ANNCR (V.O.): Fresh.\n  SUPER: Bakery Lane\nSFX: Bell"),
    });
    Checking checking;
    EXPECT_EQ(checking.found(script, "av/audio-labels"),
        (Found { "b0 suggestion: Use the standard audio labels (SFX:, MUSIC:, ANNCR (V.O.):). [Fix labels]",
            "b1 warning: On-screen text (SUPER/GFX) belongs in the VIDEO column. [Move to VIDEO]" }));
    auto labelled = checking.fixed(script, "av/audio-labels", 0, 0);
    ASSERT_TRUE(labelled);
    EXPECT_EQ(labelled->blocks[0]->audio,
        "SFX: door slams\nANNCR (V.O.): Fresh bread.\nMUSIC: Up\nANNCR (V.O.): Every day.\nVoices murmur.");
    auto moved = checking.fixed(script, "av/audio-labels", 0, 1);
    ASSERT_TRUE(moved);
    // The on-screen line is appended to the picture text on a line of its own, without its indent,
    // and disappears from the audio. The audio lines around it close up and keep their order.
    EXPECT_EQ(moved->blocks[1]->text, "Bread.\nSUPER: Bakery Lane");
    EXPECT_EQ(moved->blocks[1]->audio, "ANNCR (V.O.): Fresh.\nSFX: Bell");
}

}
}
