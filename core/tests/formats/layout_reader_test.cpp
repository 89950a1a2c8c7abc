#include "support/fixed_environment.h"

#include <quillane/door.h>
#include <quillane/formats/layout_messages.h>
#include <quillane/formats/layout_reader.h>
#include <quillane/script/block_type.h>

#include <gtest/gtest.h>

namespace quillane::formats {
namespace {

using script::BlockType;

constexpr double letter_width = 612;
constexpr double letter_height = 792;
constexpr double courier_advance = 7.2;

// Pages typed in Courier 12 on US Letter: each `line` is one printed row at an indent in inches,
// 12 points below the previous; `blank` skips a row.
class PageWriter {
public:
    PageWriter& line(double inches, std::string_view text)
    {
        add(inches * 72, text);
        m_y -= 12;
        return *this;
    }
    // A row that ends at `inches` from the left edge, as right-aligned text does.
    PageWriter& line_ending_at(double inches, std::string_view text)
    {
        return line(inches - static_cast<double>(text.size()) * courier_advance / 72, text);
    }
    PageWriter& centered(std::string_view text)
    {
        return line((letter_width - static_cast<double>(text.size()) * courier_advance) / 2 / 72, text);
    }
    PageWriter& blank()
    {
        m_y -= 12;
        return *this;
    }
    PageWriter& new_page()
    {
        m_pages.push_back({});
        m_y = letter_height - 72;
        return *this;
    }
    PositionedPages pages() const { return m_pages; }

private:
    void add(double x, std::string_view text)
    {
        if (m_pages.empty())
            new_page();
        m_pages.back().width = letter_width;
        m_pages.back().height = letter_height;
        m_pages.back().items.push_back(
            PositionedItem { std::string(text), x, m_y, static_cast<double>(text.size()) * courier_advance, 12 });
    }

    PositionedPages m_pages;
    double m_y = letter_height - 72;
};

// One line per block: "type|text", then "|ext=…" and "|#12".
std::string outline(script::Document const& document)
{
    std::string out;
    for (auto const& block : document.blocks) {
        out += std::string(script::block_type_id(block->type)) + "|" + block->text;
        if (block->extension)
            out += "|ext=" + *block->extension;
        if (block->scene_number)
            out += "|#" + *block->scene_number;
        if (block->seconds)
            out += "|" + std::to_string(static_cast<int>(*block->seconds)) + "s";
        if (block->audio)
            out += "|audio=" + *block->audio;
        out += "\n";
    }
    return out;
}

class LayoutReaderTest : public ::testing::Test {
protected:
    script::DocumentPtr read(PageWriter const& writer, std::string_view file_name = "script.pdf")
    {
        auto result = read_pdf_script(writer.pages(), file_name, script::FormatId::Feature, ids);
        EXPECT_TRUE(result) << (result ? "" : result.error());
        return result ? result.value().document : nullptr;
    }

    std::string blocks(PageWriter const& writer)
    {
        auto document = read(writer);
        return document ? outline(*document) : "";
    }

    testing::FixedEnvironment environment;
    script::IdMaker ids { environment };
};

TEST_F(LayoutReaderTest, standard_screenplay_reads_back_its_elements)
{
    PageWriter page;
    page.line(1.5, "INT. KITCHEN - NIGHT").blank();
    page.line(1.5, "Rain hammers the window. MARA stirs a pot that has long").line(1.5, "gone cold.").blank();
    page.line(3.7, "MARA (V.O.)").line(3.1, "(quietly)").line(2.5, "I told you the roof would").line(2.5, "give.").blank();
    page.line(3.7, "JON").line(2.5, "You did.").blank();
    page.line_ending_at(7.5, "CUT TO:").blank();
    page.line(1.5, "EXT. ROOF - CONTINUOUS");
    EXPECT_EQ(blocks(page),
        "scene_heading|INT. KITCHEN - NIGHT\n"
        "action|Rain hammers the window. MARA stirs a pot that has long gone cold.\n"
        "character|MARA|ext=V.O.\n"
        "parenthetical|(quietly)\n"
        "dialogue|I told you the roof would give.\n"
        "character|JON\n"
        "dialogue|You did.\n"
        "transition|CUT TO:\n"
        "scene_heading|EXT. ROOF - CONTINUOUS\n");
}

TEST_F(LayoutReaderTest, page_furniture_goes_and_a_speech_over_a_page_is_one_block)
{
    PageWriter pages;
    pages.line_ending_at(7.5, "CONTINUED:").line(1.5, "INT. HALL - DAY").blank();
    pages.line(1.5, "They walk.").blank();
    pages.line(3.7, "ANNA").line(2.5, "The first half of a speech").line(3.7, "(MORE)");
    pages.line(1.5, "(CONTINUED)");
    pages.new_page().line_ending_at(7.5, "2.").line(1.5, "CONTINUED:").blank();
    pages.line(3.7, "ANNA (CONT'D)").line(2.5, "and its second half.").blank();
    pages.line(1.5, "Silence.");
    EXPECT_EQ(blocks(pages),
        "scene_heading|INT. HALL - DAY\n"
        "action|They walk.\n"
        "character|ANNA\n"
        "dialogue|The first half of a speech and its second half.\n"
        "action|Silence.\n");
}

TEST_F(LayoutReaderTest, heading_numbered_at_both_margins_keeps_the_number_apart)
{
    PageWriter page;
    page.line(1.5, "12A INT. BARN - DAWN 12A").blank().line(1.5, "Hay bales stand").line(1.5, "in rows.").blank();
    page.line(1.5, "Dust.");
    EXPECT_EQ(blocks(page), "scene_heading|INT. BARN - DAWN|#12A\naction|Hay bales stand in rows.\naction|Dust.\n");
}

TEST_F(LayoutReaderTest, a_number_too_long_for_a_scene_number_stays_in_the_heading)
{
    std::string number(40, '7');
    PageWriter page;
    page.line(1.5, number + " INT. VAULT - NIGHT").blank().line(1.5, "Locks").line(1.5, "turn.").blank().line(1.5, "Dark.");
    EXPECT_EQ(blocks(page), "scene_heading|" + number + " INT. VAULT - NIGHT\naction|Locks turn.\naction|Dark.\n");
}

TEST_F(LayoutReaderTest, scene_numbers_of_every_printed_shape_are_kept_apart)
{
    struct Case {
        std::string_view printed;
        std::string_view outline;
    };
    for (Case const& c : {
             Case { "2-B INT. A FIFTH PLACE - DAY 2-B", "scene_heading|INT. A FIFTH PLACE - DAY|#2-B" },
             Case { "A1 EXT. YARD - DAY A1", "scene_heading|EXT. YARD - DAY|#A1" },
             Case { "4.1 INT. HALL - DAY", "scene_heading|INT. HALL - DAY|#4.1" },
             Case { "101BB I/E. CAR - NIGHT 101BB", "scene_heading|I/E. CAR - NIGHT|#101BB" },
             Case { "1-2-3 INT. HALL - DAY 1-2-3", "scene_heading|INT. HALL - DAY|#1-2-3" },
             // A hyphen with nothing after it is no part of a number, and then no heading either.
             Case { "12- INT. HALL - DAY", "action|12- INT. HALL - DAY" },
             Case { "12ABC INT. HALL - DAY", "action|12ABC INT. HALL - DAY" },
         }) {
        PageWriter page;
        page.line(1.5, c.printed).blank().line(1.5, "Lights.").blank().line(1.5, "Dark.");
        EXPECT_EQ(blocks(page), std::string(c.outline) + "\naction|Lights.\naction|Dark.\n") << c.printed;
    }
}

TEST_F(LayoutReaderTest, pages_of_a_few_rows_keep_their_blank_lines)
{
    // Every row a blank line apart, so the pitch can't be read from the page itself.
    PageWriter title;
    title.centered("My Screenplay").blank().centered("by").blank().centered("Your Name");
    title.new_page().line(1.5, "FADE IN:").blank().line(1.5, "SPACE");
    auto document = read(title);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->title_page.title, "My Screenplay");
    EXPECT_EQ(outline(*document), "action|FADE IN:\naction|SPACE\n");

    PageWriter speech;
    speech.line(3.7, "DEALER").line(2.5, "Dealer gets a seven.").blank().line(2.5, "Hit or stand sir?");
    EXPECT_EQ(blocks(speech), "character|DEALER\ndialogue|Dealer gets a seven.\ndialogue|Hit or stand sir?\n");

    PageWriter apart;
    apart.line(1.5, "EXT. INDENTATION TEST");
    for (std::string_view text : { "Four spaces", "Three spaces", "Two spaces", "One space", "No spaces" })
        apart.blank().line(1.5, text);
    EXPECT_EQ(blocks(apart),
        "scene_heading|EXT. INDENTATION TEST\naction|Four spaces\naction|Three spaces\naction|Two spaces\n"
        "action|One space\naction|No spaces\n");

    PageWriter wrapped;
    wrapped.line(1.5, "INT. ROOM - DAY").blank().line(1.5, "A lamp that has").line(1.5, "long gone out.");
    EXPECT_EQ(blocks(wrapped), "scene_heading|INT. ROOM - DAY\naction|A lamp that has long gone out.\n");
}

TEST_F(LayoutReaderTest, right_aligned_capitals_are_a_transition_at_any_indent)
{
    PageWriter page;
    page.line(1.5, "INT. CAR - DAY").blank().line(1.5, "Engine.").blank();
    page.line_ending_at(7.5, "SMASH TO BLACK.").blank().line(1.5, "Quiet.");
    EXPECT_EQ(blocks(page), "scene_heading|INT. CAR - DAY\naction|Engine.\ntransition|SMASH TO BLACK.\naction|Quiet.\n");
}

TEST_F(LayoutReaderTest, title_page_is_read_from_a_first_page_of_centred_lines)
{
    PageWriter pages;
    pages.blank().blank().centered("\"THE LONG WINTER\"").blank().centered("Written by").centered("Ida Lund").blank();
    pages.centered("Based on the novel by Per Holm").line(1.5, "Second Draft, 3 May 2026").line(1.5, "ida@example.com");
    pages.new_page().line(1.5, "FADE IN:").blank().line(1.5, "EXT. FIELD - DAY").blank().line(1.5, "Snow.");
    auto document = read(pages);
    ASSERT_TRUE(document);
    auto const& title = document->title_page;
    EXPECT_EQ(title.title, "THE LONG WINTER");
    EXPECT_EQ(title.credit, "Written by");
    EXPECT_EQ(title.authors, std::vector<std::string> { "Ida Lund" });
    EXPECT_EQ(title.draft_date, "Second Draft, 3 May 2026");
    EXPECT_EQ(title.contact, "ida@example.com");
    EXPECT_EQ(outline(*document), "action|FADE IN:\nscene_heading|EXT. FIELD - DAY\naction|Snow.\n");
}

TEST_F(LayoutReaderTest, a_first_page_holding_a_scene_heading_is_no_title_page)
{
    PageWriter pages;
    pages.centered("Written by").centered("Ida Lund").line(1.5, "INT. ROOM - DAY").blank().line(1.5, "Chairs.");
    pages.new_page().line(1.5, "More chairs.").blank().line(1.5, "The end of chairs.");
    auto document = read(pages);
    ASSERT_TRUE(document);
    EXPECT_FALSE(document->title_page.title);
    EXPECT_EQ(document->blocks.front()->text, "Written by");
}

TEST(ReadTitleFromLayout, long_title_fields_are_cut_to_what_a_document_holds)
{
    LayoutLines lines {
        { std::string(5'000, 'W'), 2, true, true, false, 1, {}, {} },
        { "by", 4, false, true, false, 1, {}, {} },
        { std::string(900, 'n'), 2, false, true, false, 1, {}, {} },
        { "INT. HALL - DAY", 1.5, true, false, false, 2, {}, {} },
    };
    LayoutTitle title = read_title_from_layout(lines);
    EXPECT_EQ(title.script_start, 3u);
    EXPECT_EQ(title.title_page.title->size(), script::title_page_limits::field);
    EXPECT_EQ(title.title_page.credit, "by");
    EXPECT_EQ(title.title_page.authors->front().size(), script::title_page_limits::author);
}

TEST_F(LayoutReaderTest, too_few_lines_are_no_text_to_read)
{
    PageWriter page;
    page.line(1.5, "INT. ROOM - DAY").blank().line(1.5, "Nothing else.");
    auto result = read_pdf_script(page.pages(), "scan.pdf", script::FormatId::Feature, ids);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error(),
        "This PDF has no text to read. It may be scanned pages, which need text recognition first. If you have "
        "the original, export it as PDF with text, or as Final Draft or Word.");
}

TEST(VisibleCharacters, two_hundred_characters_of_text_make_a_text_pdf)
{
    auto pages_of = [](std::size_t characters) {
        PositionedPage page { 612, 792, {} };
        page.items.push_back({ "  " + std::string(characters - 1, 'x') + " ", 72, 700, 100, 12 });
        page.items.push_back({ " y", 72, 688, 100, 12 });
        return PositionedPages { page };
    };
    EXPECT_LT(visible_characters(pages_of(199)), positioned_limits::text_characters);
    EXPECT_EQ(visible_characters(pages_of(200)), positioned_limits::text_characters);
}

TEST(LinesFromPdf, items_within_two_and_a_half_points_share_a_row)
{
    PositionedPage page { 612, 792, {} };
    page.items = {
        { "world", 150, 700.0, 36, 12 },
        { "Hello", 108, 701.5, 30, 12 },
        { "below", 108, 697.4, 30, 12 },
        { "apart", 108 + 30 + 20, 697.4, 30, 12 },
        { "  ", 400, 650, 12, 12 },
    };
    LayoutLines lines = lines_from_pdf({ page });
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "Hello world");
    EXPECT_TRUE(lines[0].cells.empty());
    EXPECT_EQ(lines[1].text, "below apart");
    ASSERT_EQ(lines[1].cells.size(), 2u);
    EXPECT_DOUBLE_EQ(lines[1].cells[1].x, 158.0 / 72);
    EXPECT_EQ(lines[1].cells[1].text, "apart");
}

LayoutLines paged_lines(int pages, std::string_view header)
{
    LayoutLines lines;
    for (int page = 1; page <= pages; ++page) {
        lines.push_back(LayoutLine { std::string(header), 1.5, true, false, false, page, {}, {} });
        for (std::string text : { "Body one.", "Body two.", "Body three.", "Body four." })
            lines.push_back(LayoutLine { text + " " + std::to_string(page), 1.5, false, false, false, page, {}, {} });
    }
    return lines;
}

TEST(DropRunningLines, repeated_edge_lines_go_unless_shaped_like_a_cue)
{
    EXPECT_EQ(drop_running_lines(paged_lines(5, "The Long Winter - Blue Revision")).size(), 20u);
    EXPECT_EQ(drop_running_lines(paged_lines(5, "THE LONG WINTER")).size(), 25u);
    EXPECT_EQ(drop_running_lines(paged_lines(2, "The Long Winter - Blue Revision")).size(), 10u);
    // Three of five pages reach the threshold of 60 %.
    LayoutLines some = paged_lines(5, "Header");
    some[5 * 3].text = "Other";
    some[5 * 4].text = "Another";
    EXPECT_EQ(drop_running_lines(some).size(), 22u);
}

TEST(StyleToBlockType, style_names_map_in_table_order)
{
    struct Case {
        std::string_view style;
        std::optional<BlockType> type;
    };
    for (Case const& c : std::initializer_list<Case> {
             { "Scene Heading", BlockType::SceneHeading },
             { " sceneheading ", BlockType::SceneHeading },
             { "Slugline", BlockType::SceneHeading },
             { "heading", BlockType::SceneHeading },
             { "Heading 1", std::nullopt },
             { "Character", BlockType::Character },
             { "Char Name", BlockType::Character },
             { "Charlie", std::nullopt },
             { "Parenthetical", BlockType::Parenthetical },
             { "Paren", BlockType::Parenthetical },
             { "Dialog", BlockType::Dialogue },
             { "Dialogue", BlockType::Dialogue },
             { "Transition", BlockType::Transition },
             { "Shot", BlockType::Shot },
             { "General", BlockType::Action },
             { "Scene Description", BlockType::Action },
             { "Lyrics", BlockType::Lyric },
             { "New Act", BlockType::ActBreak },
             { "End of Act", BlockType::ActEnd },
             { "Normal", std::nullopt },
         }) {
        SCOPED_TRACE(c.style);
        EXPECT_EQ(style_to_block_type(c.style), c.type);
    }
}

TEST_F(LayoutReaderTest, styled_lines_take_their_style_before_their_indent)
{
    LayoutLines lines {
        { "Kitchen", 0, true, false, false, {}, "Scene Heading", {} },
        { "Mara", 0, true, false, false, {}, "Character", {} },
        { "Hello.", 0, false, false, false, {}, "Dialogue", {} },
    };
    EXPECT_EQ(outline(*classify_layout(lines, script::FormatId::Feature, ids)),
        "scene_heading|KITCHEN\ncharacter|Mara\ndialogue|Hello.\n");
}

TEST_F(LayoutReaderTest, act_breaks_and_centred_lines)
{
    PageWriter page;
    page.centered("ACT ONE").blank().line(1.5, "INT. LAB - DAY").blank().centered("A quiet moment").blank();
    page.line(1.5, "Beakers.");
    EXPECT_EQ(blocks(page), "act_break|ACT ONE\nscene_heading|INT. LAB - DAY\ncentered|A quiet moment\naction|Beakers.\n");
}

// Every shape is looked for in one pass: a backtracking matcher would recurse per character here.
TEST_F(LayoutReaderTest, lines_near_the_block_limit_are_read_in_one_pass)
{
    std::string long_line(99'000, 'A');
    long_line += " TO:";
    PageWriter page;
    page.line(1.5, "INT. HALL - DAY").blank().line(1.5, std::string(50'000, '(')).blank().line(1.5, long_line);
    auto document = read(page);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->blocks.back()->type, BlockType::Transition);
}

TEST_F(LayoutReaderTest, commercial_rows_with_time_ranges_and_a_length_from_the_title)
{
    PageWriter page;
    page.centered("Sunny Oats 15s").line(1.0, "Client: Sunny Foods").blank();
    PositionedPages pages = page.pages();
    double y = 792 - 72 - 36;
    auto add = [&](double inches, std::string text) {
        pages[0].items.push_back({ text, inches * 72, y, static_cast<double>(text.size()) * courier_advance, 12 });
    };
    add(1.0, "VIDEO");
    add(4.5, "AUDIO");
    y -= 24;
    add(1.0, "0:00-0:05 Open on a bowl.");
    add(4.5, "MUSIC: Birdsong.");
    y -= 12;
    add(1.0, "Steam rises.");
    add(4.5, "VO: Mornings,");
    y -= 12;
    add(4.5, "made warm.");
    y -= 24;
    add(1.0, "0:05-0:15 Logo.");
    add(4.5, "VO: Sunny Oats.");
    auto result = read_pdf_script(pages, "oats.pdf", script::FormatId::Feature, ids);
    ASSERT_TRUE(result) << result.error();
    EXPECT_EQ(result.value().kind, PdfKind::Commercial);
    auto const& document = *result.value().document;
    EXPECT_EQ(document.format, script::FormatId::Commercial);
    EXPECT_EQ(document.spot->length, 15);
    EXPECT_EQ(document.title_page.title, "Sunny Oats 15s");
    EXPECT_EQ(outline(document),
        "av_row|Open on a bowl. Steam rises.|5s|audio=MUSIC: Birdsong. VO: Mornings, made warm.\n"
        "av_row|Logo.|10s|audio=VO: Sunny Oats.\n");
}

TEST_F(LayoutReaderTest, spot_length_comes_from_the_title_then_the_file_name)
{
    struct Case {
        std::string_view title;
        std::string_view file_name;
        double length;
    };
    for (Case const& c : std::initializer_list<Case> {
             { "Oats 60s", "x.pdf", 60 },
             { "Oats :45", "x.pdf", 45 },
             { "Oats 15-second cut", "x.pdf", 15 },
             { "Oats 20 sec", "x.pdf", 20 },
             { "Oats", "oats_90s.pdf", 90 },
             { "Oats 2025s", "oats.pdf", 30 },
             { "Oats 300s", "oats 45s.pdf", 45 },
             { "Oats spots", "oats.pdf", 30 },
         }) {
        SCOPED_TRACE(c.title);
        auto document = build_spot({ { "Bowl.", "Birds.", {} } }, c.title, c.file_name, ids);
        EXPECT_EQ(document->spot->length, c.length);
    }
    EXPECT_EQ(build_spot({}, "", "x.pdf", ids)->title_page.title, "Untitled spot");
    EXPECT_EQ(build_spot({}, "", "x.pdf", ids)->blocks.size(), 1u);
}

TEST(LayoutReaderOps, pdf_pages_through_the_door_give_the_document_and_its_kind)
{
    testing::FixedEnvironment environment;
    Door door { environment };
    std::string items = R"([{"str":"INT. HALL - DAY","x":108,"y":720,"width":108,"height":12},)"
                        R"({"str":"Echoes.","x":108,"y":696,"width":50,"height":12},)"
                        R"({"str":"Footsteps.","x":108,"y":672,"width":70,"height":12}])";
    std::string answer = door.call("pdf.readScript",
        R"({"fileName":"hall.pdf","pages":[{"width":612,"height":792,"items":)" + items + "}]}");
    EXPECT_NE(answer.find(R"("kind":"PDF")"), std::string::npos) << answer;
    EXPECT_NE(answer.find(R"("text":"INT. HALL - DAY","type":"scene_heading")"), std::string::npos) << answer;
    EXPECT_EQ(door.call("pdf.readScript", R"({"fileName":"hall.pdf","pages":[7]})"),
        R"({"error":"Could not open hall.pdf. If it's a script, try exporting it as PDF, Final Draft or Word."})");
    EXPECT_NE(door.call("layout.classify", R"({"lines":[{"text":"INT. HALL - DAY","indent":1.5}]})").find(R"("type":"scene_heading")"),
        std::string::npos);
}

}
}
