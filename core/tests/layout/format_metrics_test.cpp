/*
 * Pins the layout numbers of the script formats: rows per page, characters per line and the
 * settings of single elements. The tests look up a format's metrics, take an element's row from
 * them and turn its width into characters with the page's pitch. Dual dialogue is looked up by
 * side and element instead, without a format.
 */
#include <quillane/layout/format_metrics.h>

#include <gtest/gtest.h>

namespace quillane::layout {

namespace {

using script::BlockType;
using script::FormatId;

// Goes through element_metrics, so a type that the format doesn't list is measured with its
// fallback row.
int chars(FormatId format, BlockType type)
{
    auto const& metrics = format_metrics(format);
    return chars_per_line(metrics.page, element_metrics(metrics, type).width);
}

TEST(FormatMetrics, pages_hold_54_lines_and_a_novel_27)
{
    for (auto format : script::all_format_ids()) {
        SCOPED_TRACE(std::string(script::format_id_text(format)));
        // Nine inches of text hold 54 rows at 6 to the inch, and 27 at the novel's 3.
        EXPECT_EQ(lines_per_page(format_metrics(format).page), format == FormatId::Novel ? 27 : 54);
    }
}

TEST(FormatMetrics, characters_per_line_follow_each_elements_width)
{
    struct Case {
        FormatId format;
        BlockType type;
        int chars;
    };
    // Width times pitch: a feature heading is 6 inches at 10 characters, 60, and a novel paragraph
    // 6.5 inches at 12, 78.
    Case const cases[] {
        { FormatId::Feature, BlockType::SceneHeading, 60 },
        { FormatId::Feature, BlockType::Character, 33 },
        { FormatId::Feature, BlockType::Parenthetical, 24 },
        { FormatId::Feature, BlockType::Dialogue, 35 },
        { FormatId::Feature, BlockType::Transition, 15 },
        { FormatId::TvMultiCam, BlockType::Parenthetical, 20 },
        { FormatId::StagePlay, BlockType::Action, 40 },
        { FormatId::StagePlay, BlockType::Character, 30 },
        { FormatId::AudioDrama, BlockType::Dialogue, 50 },
        { FormatId::Novel, BlockType::Paragraph, 78 },
        { FormatId::Commercial, BlockType::AvRow, 31 },
        // A type the format doesn't list takes its action row, or without one 6 inches.
        { FormatId::Feature, BlockType::ChapterHeading, 60 },
        { FormatId::Novel, BlockType::SceneHeading, 72 },
        { FormatId::Commercial, BlockType::Action, 60 },
    };
    for (auto const& c : cases) {
        // Names the format and element in a failure message, since the cases share one check.
        SCOPED_TRACE(std::string(script::format_id_text(c.format)) + " " + std::string(script::block_type_id(c.type)));
        EXPECT_EQ(chars(c.format, c.type), c.chars);
    }
}

TEST(FormatMetrics, formats_change_only_their_own_rows)
{
    auto const& multi = format_metrics(FormatId::TvMultiCam);
    auto const& heading = element_metrics(multi, BlockType::SceneHeading);
    EXPECT_TRUE(heading.new_page);
    EXPECT_TRUE(heading.underline);
    EXPECT_EQ(heading.space_before, 0);
    EXPECT_EQ(element_metrics(multi, BlockType::Dialogue).line_spacing, 2);
    EXPECT_TRUE(element_metrics(multi, BlockType::Action).uppercase);
    // The same 6 inches as in a feature: rows that a format doesn't change keep their values.
    EXPECT_EQ(element_metrics(multi, BlockType::Transition).left, 6);

    auto const& audio = format_metrics(FormatId::AudioDrama);
    EXPECT_EQ(element_metrics(audio, BlockType::SceneHeading).space_before, 2);
    EXPECT_EQ(element_metrics(audio, BlockType::Transition).align, Align::Left);

    auto const& feature = format_metrics(FormatId::Feature);
    EXPECT_TRUE(element_metrics(feature, BlockType::PageBreak).hidden);
    EXPECT_TRUE(element_metrics(feature, BlockType::ActBreak).new_page);
    EXPECT_EQ(element_metrics(feature, BlockType::ActEnd).space_before, 2);

    auto const& commercial = format_metrics(FormatId::Commercial);
    // Stops here if the columns are missing, because the next line reads through them.
    ASSERT_TRUE(commercial.av_columns);
    EXPECT_EQ(commercial.av_columns->audio.left, 4.4);
    EXPECT_FALSE(format_metrics(FormatId::Feature).av_columns);
}

TEST(FormatMetrics, dual_dialogue_has_its_own_columns)
{
    auto const& feature = format_metrics(FormatId::Feature);
    // The feature page supplies only the pitch; the width comes from the dual column.
    EXPECT_EQ(chars_per_line(feature.page, dual_metrics(DualSide::Left, BlockType::Character).width), 20);
    EXPECT_EQ(chars_per_line(feature.page, dual_metrics(DualSide::Left, BlockType::Parenthetical).width), 23);
    EXPECT_EQ(chars_per_line(feature.page, dual_metrics(DualSide::Right, BlockType::Dialogue).width), 29);
    EXPECT_EQ(dual_metrics(DualSide::Right, BlockType::Character).left, 5.5);
    EXPECT_TRUE(dual_metrics(DualSide::Right, BlockType::Character).uppercase);
    // Lyrics start at 1.5 inches, where the left speech also stands.
    EXPECT_EQ(dual_metrics(DualSide::Left, BlockType::Lyric).left, 1.5);
}

}

}
