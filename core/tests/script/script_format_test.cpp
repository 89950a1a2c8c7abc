/*
 * Checks the table of script formats and the documents built from it. The first tests read fixed
 * data: the order of the formats, their block types, and which type follows on Enter or Tab. The
 * others build blank documents and templates, where an IdMaker over a FixedEnvironment supplies
 * the ids. Block lists are flattened into strings, so one comparison covers both content and
 * order.
 */
#include "support/fixed_environment.h"

#include <quillane/script/new_document.h>
#include <quillane/script/script_format.h>
#include <quillane/script/script_template.h>

#include <gtest/gtest.h>

#include <set>

namespace quillane::script {
namespace {

// Puts a blank before every id but the first, so the expected strings have none at either end.
std::string type_ids(std::vector<BlockType> const& types)
{
    std::string out;
    for (BlockType type : types)
        out += std::string(out.empty() ? "" : " ") + std::string(block_type_id(type));
    return out;
}

TEST(ScriptFormatTest, the_eight_formats_in_menu_order)
{
    std::string order;
    for (ScriptFormat const& format : script_formats())
        order += std::string(format_id_text(format.id)) + "/" + std::string(format_kind_text(format.kind)) + " ";
    // Each entry adds its own blank, which is why the expected text ends in one.
    EXPECT_EQ(order, "feature/screen short/screen tv-single-cam/screen tv-multi-cam/screen stage-play/screen "
                     "audio-drama/screen novel/prose commercial/av ");
    EXPECT_EQ(script_format(FormatId::Commercial).name, "Commercial (AV two-column)");
    EXPECT_EQ(script_format(FormatId::StagePlay).disabled_rules,
        (std::vector<std::string_view> { "screen/scene-heading-prefix", "tv/act-structure" }));
    // The length range is optional. Novel has one and can be read through directly, while
    // Commercial has none and is tested for that below.
    EXPECT_EQ(script_format(FormatId::Novel).length->unit, "words");
    EXPECT_EQ(script_format(FormatId::Novel).length->max, 120'000);
    EXPECT_FALSE(script_format(FormatId::Commercial).length);
}

TEST(ScriptFormatTest, palettes_and_laid_out_types)
{
    EXPECT_EQ(type_ids(script_format(FormatId::Feature).palette),
        "scene_heading action character parenthetical dialogue transition shot centered lyric note section synopsis");
    // Compared with Feature, the multi-camera palette has act_break and act_end added between
    // lyric and note.
    EXPECT_EQ(type_ids(script_format(FormatId::TvMultiCam).palette),
        "scene_heading action character parenthetical dialogue transition shot centered lyric act_break act_end note "
        "section synopsis");
    EXPECT_EQ(type_ids(script_format(FormatId::Novel).palette), "chapter_heading paragraph scene_break note section synopsis");
    EXPECT_EQ(type_ids(script_format(FormatId::Commercial).laid_out), "av_row note section");
    for (FormatId screen : { FormatId::Feature, FormatId::TvSingleCam, FormatId::AudioDrama }) {
        auto const& laid_out = script_format(screen).laid_out;
        // The set drops repeats, so 15 is the number of different types, whatever the order or
        // length of the list.
        EXPECT_EQ(std::set<BlockType>(laid_out.begin(), laid_out.end()).size(), 15u);
    }
}

TEST(ScriptFormatTest, element_flows)
{
    ScriptFormat const& feature = script_format(FormatId::Feature);
    // Both lookups can come back empty, meaning the key has no following type. Shot has none on
    // Tab, whereas Lyric on Enter names itself, so lyrics carry on line after line.
    EXPECT_EQ(next_on_enter(feature, BlockType::Dialogue), BlockType::Character);
    EXPECT_EQ(next_on_enter(feature, BlockType::ActBreak), BlockType::SceneHeading);
    EXPECT_EQ(next_on_enter(feature, BlockType::Lyric), BlockType::Lyric);
    EXPECT_EQ(next_on_tab(feature, BlockType::Action), BlockType::Character);
    EXPECT_EQ(next_on_tab(feature, BlockType::Parenthetical), BlockType::Dialogue);
    EXPECT_FALSE(next_on_tab(feature, BlockType::Shot));
    ScriptFormat const& novel = script_format(FormatId::Novel);
    EXPECT_EQ(next_on_enter(novel, BlockType::ChapterHeading), BlockType::Paragraph);
    EXPECT_FALSE(next_on_tab(novel, BlockType::Paragraph));
    EXPECT_EQ(next_on_enter(script_format(FormatId::Commercial), BlockType::AvRow), BlockType::AvRow);
}

TEST(ScriptFormatTest, blank_documents_per_format)
{
    testing::FixedEnvironment environment;
    IdMaker ids(environment);
    DocumentPtr feature = blank_document(ids, FormatId::TvMultiCam);
    ASSERT_EQ(feature->blocks.size(), 1u);
    EXPECT_EQ(feature->blocks[0]->type, BlockType::SceneHeading);
    // Only the "doc_" prefix is compared, as the rest of the id comes from the IdMaker.
    EXPECT_EQ(feature->id.substr(0, 4), "doc_");
    EXPECT_EQ(blank_document(ids, FormatId::Novel)->blocks[0]->type, BlockType::ChapterHeading);

    DocumentPtr spot = blank_document(ids, FormatId::Commercial);
    EXPECT_EQ(spot->format, FormatId::Commercial);
    EXPECT_EQ(spot->spot->length, 30);
    EXPECT_EQ(spot->title_page.title, "Untitled spot");
    ASSERT_EQ(spot->blocks.size(), 1u);
    EXPECT_EQ(spot->blocks[0]->type, BlockType::AvRow);
    // A blank row starts with empty audio text but no time at all, unlike the template rows
    // further down, which all have seconds.
    EXPECT_EQ(spot->blocks[0]->audio, "");
    EXPECT_FALSE(spot->blocks[0]->seconds);
}

TEST(ScriptTemplateTest, nine_templates_each_build_fresh_ids)
{
    testing::FixedEnvironment environment;
    IdMaker ids(environment);
    ASSERT_EQ(script_templates().size(), 9u);
    // One set holds document and block ids from all templates and both rounds. An id that turns up
    // twice anywhere makes insert report false, even if the two uses are in different documents.
    std::set<std::string> seen;
    for (ScriptTemplate const& entry : script_templates()) {
        SCOPED_TRACE(entry.id);
        // Building twice from the same entry shows that ids are made on each call and not stored
        // in the template.
        for (int round = 0; round < 2; ++round) {
            DocumentPtr document = entry.build(ids);
            EXPECT_EQ(document->format, entry.format);
            EXPECT_TRUE(seen.insert(document->id).second);
            for (BlockPtr const& made : document->blocks)
                EXPECT_TRUE(seen.insert(made->id).second);
        }
    }
}

TEST(ScriptTemplateTest, template_contents)
{
    testing::FixedEnvironment environment;
    IdMaker ids(environment);
    // Writes one line per block, with its type and then its text in quotes. Blocks without text
    // show the type alone, as the empty scene headings do. The id must exist, because the lookup
    // returns null for an unknown one and is used here unchecked.
    auto outline = [&](std::string_view id) {
        std::string out;
        // The local pointer keeps the document alive while the loop walks its blocks.
        DocumentPtr document = find_script_template(id)->build(ids);
        for (BlockPtr const& made : document->blocks)
            out += std::string(block_type_id(made->type)) + (made->text.empty() ? "" : " \"" + made->text + "\"") + "\n";
        return out;
    };
    EXPECT_EQ(outline("short"),
        "transition \"FADE IN:\"\n"
        "synopsis \"One character, one want, one change. Start late, leave early.\"\n"
        "scene_heading\n"
        "transition \"FADE OUT.\"\n");
    // Each of the four parts has the same shape: act break, synopsis, empty heading, act end. The
    // tag closes with "END OF EPISODE" instead of its own name.
    EXPECT_EQ(outline("tv-half-hour"),
        "act_break \"COLD OPEN\"\n"
        "synopsis \"A quick hook that sets the tone. Two or three pages.\"\n"
        "scene_heading\n"
        "act_end \"END OF COLD OPEN\"\n"
        "act_break \"ACT ONE\"\n"
        "synopsis \"The A-story problem arrives; the B-story starts.\"\n"
        "scene_heading\n"
        "act_end \"END OF ACT ONE\"\n"
        "act_break \"ACT TWO\"\n"
        "synopsis \"It all comes to a head, then settles into a new normal.\"\n"
        "scene_heading\n"
        "act_end \"END OF ACT TWO\"\n"
        "act_break \"TAG\"\n"
        "synopsis \"A last laugh or a turn. A page or so.\"\n"
        "scene_heading\n"
        "act_end \"END OF EPISODE\"\n");
    EXPECT_EQ(outline("audio-drama"),
        "transition \"MUSIC: THEME IN, THEN UNDER\"\n"
        "scene_heading \"SCENE 1. \"\n"
        "synopsis \"Where are we, by sound alone? The first lines should tell the listener.\"\n"
        "action \"SFX: \"\n"
        "transition \"MUSIC: STING\"\n");
    EXPECT_EQ(outline("novel"), "chapter_heading \"Chapter One\"\nparagraph\n");
    EXPECT_EQ(find_script_template("nothing"), nullptr);
}

TEST(ScriptTemplateTest, the_spot_template_has_four_timed_rows)
{
    testing::FixedEnvironment environment;
    IdMaker ids(environment);
    DocumentPtr spot = find_script_template("spot-30")->build(ids);
    EXPECT_EQ(spot->title_page.title, "Untitled spot");
    EXPECT_EQ(spot->spot->length, 30);
    struct Row {
        std::string video;
        std::string audio;
        double seconds;
    };
    // The times add up to the spot's length: 5 + 15 + 7 + 3 = 30. When changing a row, keep that
    // sum equal to the length checked above.
    Row const rows[] = { { "OPEN ON: ", "", 5 }, { "", "", 15 }, { "PRODUCT SHOT. ", "", 7 },
        { "END CARD: logo and call to action.", "VO: ", 3 } };
    // The loop indexes four blocks without a check of its own, so a wrong count has to end the
    // test here.
    ASSERT_EQ(spot->blocks.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(spot->blocks[i]->text, rows[i].video);
        EXPECT_EQ(spot->blocks[i]->audio, rows[i].audio);
        EXPECT_EQ(spot->blocks[i]->seconds, rows[i].seconds);
    }
}

}
}
