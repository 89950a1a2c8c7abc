/*
 * Checks the PDF export of a script at two levels: the plan of text, rule and box marks with their
 * positions, and the finished file. The tests on the plan build a script with the fixture,
 * paginate it, hand document and pagination to plan_script_pdf and compare a page's marks with
 * positions worked out by hand. Small helpers pull text or rule marks out of a page in drawing
 * order; others make changed copies of a document, so one script can feed several plans. Near the
 * end one test writes real bytes and reads them back, and another checks the download name.
 */
#include "layout/layout_fixture.h"
#include "pdf/pdf_inspector.h"
#include "support/fixed_environment.h"

#include <quillane/formats/script_pdf.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

// Positions are worked out by hand in points from the bottom-left of a 612 × 792 page: a row whose
// top lies t inches down has its baseline at 792 − 72·t − 9.6, and Courier at 12 points is 7.2 points
// a character.
namespace quillane::formats {
namespace {

using layout::testing::Script;
using pdf::StandardFont;
using script::BlockType;

// One drawn piece of text with its start on the baseline, in points. Size, colour, opacity and
// rotation are left out, so the watermark test reads those from the TextMark itself.
struct Drawn {
    std::string text;
    double x;
    double y;
    StandardFont font;
};

// Skips rules and boxes and keeps drawing order. The strings are copied, so the result doesn't
// depend on the page living on. A line with styled runs gives one entry per run, which is why some
// tests join the pieces or list them.
std::vector<Drawn> texts(PlannedPage const& page)
{
    std::vector<Drawn> out;
    for (Mark const& mark : page.marks) {
        if (auto const* text = std::get_if<TextMark>(&mark))
            out.push_back({ text->text, text->start.x, text->start.y, text->style.font });
    }
    return out;
}

// Where each drawing of `text` starts, as "x,y" rounded to a tenth of a point.
std::vector<std::string> places(PlannedPage const& page, std::string_view text)
{
    std::vector<std::string> out;
    for (Drawn const& drawn : texts(page)) {
        // Matches a whole drawn piece as printed, not part of one: a title typed as "Night Shift"
        // has to be looked up as "NIGHT SHIFT", and a styled line can only be found run by run.
        if (drawn.text == text) {
            char place[64];
            // Products such as 6 · 7.2 need not be exact in binary, so rounded text is compared
            // instead of doubles: 108 + 6 · 7.2 reads "151.2".
            std::snprintf(place, sizeof place, "%.1f,%.1f", drawn.x, drawn.y);
            out.push_back(place);
        }
    }
    return out;
}

using Places = std::vector<std::string>;

// Returns the marks whole because the underline tests need both ends and the width. The diagonals
// over crossed-out sides are rule marks too and are counted through this helper.
std::vector<RuleMark> rules(PlannedPage const& page)
{
    std::vector<RuleMark> out;
    for (Mark const& mark : page.marks) {
        if (auto const* rule = std::get_if<RuleMark>(&mark))
            out.push_back(*rule);
    }
    return out;
}

script::DocumentPtr with(script::DocumentPtr const& document, std::function<void(script::Document&)> const& change)
{
    // Changing a copy leaves the given document as it was, so a test can plan it with and without
    // the change. The changes made this way are to the document's own fields, such as title page,
    // spot and revisions; blocks are edited through Script::last() before document() is called.
    auto out = std::make_shared<script::Document>(*document);
    change(*out);
    return out;
}

// Paginates and plans the same document, so the laid-out lines and the title page data belong
// together.
ScriptPdfPlan plan(script::DocumentPtr const& document, ScriptPdfOptions const& options = {})
{
    return plan_script_pdf(*document, layout::paginate(document), options);
}

// A title is enough to put a title page in front, so pages[0] is then the title page and pages[1]
// the first script page, unless revised pages or sides are asked for.
script::DocumentPtr titled(script::DocumentPtr const& document, std::string title)
{
    return with(document, [&](script::Document& d) { d.title_page.title = std::move(title); });
}

TEST(ScriptPdf, a_two_page_script_with_a_title_gives_a_title_page_an_unnumbered_page_and_page_two)
{
    Script script;
    script.heading("INT. HARBOUR - NIGHT").action("Lena waits.").page_break().heading("EXT. PIER - DAY");
    auto pages = plan(titled(script.document(), "Night Shift")).pages;
    // ASSERT ends the test on a wrong count, so the indexing below can't run past the end; EXPECT
    // would record the failure and go on.
    ASSERT_EQ(pages.size(), 3u);
    // The title, 11 bold capitals, centred on the paper 3.85 inches down.
    EXPECT_EQ(places(pages[0], "NIGHT SHIFT"), Places { "266.4,505.2" });
    EXPECT_EQ(texts(pages[0])[0].font, StandardFont::CourierBold);
    // The first text row starts one inch down, 792 − 72 − 9.6 = 710.4, and the heading 1.5 inches
    // in, 1.5 · 72 = 108.
    EXPECT_EQ(places(pages[1], "INT. HARBOUR - NIGHT"), Places { "108.0,710.4" });
    EXPECT_EQ(texts(pages[1]).size(), 2u) << "the first page carries no number";
    // "2." ends at 7.5 inches, half an inch from the top.
    EXPECT_EQ(places(pages[2], "2."), Places { "525.6,746.4" });

    EXPECT_EQ(plan(script.document()).pages.size(), 2u) << "no title, no title page";
}

TEST(ScriptPdf, the_document_information_names_the_script_and_its_authors)
{
    Script script;
    script.action("Go.");
    auto info = plan(script.document()).info;
    // A missing title falls back to a fixed word, while missing authors leave the field empty.
    EXPECT_EQ(info.title, "Untitled");
    EXPECT_EQ(info.author, "");
    EXPECT_EQ(info.creator, "Quillane");
    EXPECT_EQ(info.producer, "Quillane");
    auto authored = with(titled(script.document(), "Night Shift"),
        [](script::Document& d) { d.title_page.authors = std::vector<std::string> { "Ann Lee", "Bo Park" }; });
    info = plan(authored).info;
    EXPECT_EQ(info.title, "Night Shift");
    EXPECT_EQ(info.author, "Ann Lee, Bo Park");
}

TEST(ScriptPdf, the_title_page_centres_its_block_and_fills_the_bottom_rows)
{
    Script script;
    script.action("Go.");
    auto document = with(titled(script.document(), "Night Shift"), [](script::Document& d) {
        d.title_page.authors = std::vector<std::string> { "Ann Lee", "Bo Park" };
        d.title_page.source = "Based on the novel";
        d.title_page.contact = "Ann Lee\nann@example.com";
        d.title_page.draft_date = "March 2026";
        d.title_page.extra = std::vector<std::pair<std::string, std::string>> { { "Copyright", "\xC2\xA9 2026 Ann Lee" } };
    });
    // Held by value because the plan is a temporary; a reference to its page would dangle after
    // this statement.
    PlannedPage const title = plan(document).pages[0];
    // Four rows under the title: "Written by" (10 characters) at 4.5167 inches.
    EXPECT_EQ(places(title, "Written by"), Places { "270.0,457.2" });
    // The places come in drawing order, the author line before the contact. The extra parentheses
    // keep the preprocessor from splitting the macro's arguments at the comma between the two
    // strings.
    EXPECT_EQ(places(title, "Ann Lee"), (Places { "280.8,433.2", "108.0,110.4" }));
    EXPECT_EQ(places(title, "Bo Park"), Places { "280.8,421.2" });
    // One blank row after the last author.
    EXPECT_EQ(places(title, "Based on the novel"), Places { "241.2,397.2" });
    // The draft date ends on the row above the bottom inch, a blank row over it, the contact above.
    EXPECT_EQ(places(title, "March 2026"), Places { "108.0,74.4" });
    // Counting rows of 12 points up from the date at 74.4: the blank is at 86.4, this second
    // contact line at 98.4 and the first one at 110.4.
    EXPECT_EQ(places(title, "ann@example.com"), Places { "108.0,98.4" });
    // Right-aligned to 7.5 inches: 14 characters end at 540.
    EXPECT_EQ(places(title, "\xC2\xA9 2026 Ann Lee"), Places { "439.2,74.4" });
}

TEST(ScriptPdf, a_commercial_with_a_client_and_no_title_starts_with_the_spot_lines)
{
    Script script(script::FormatId::Commercial);
    script.action("Bread.");
    auto document = with(script.document(), [](script::Document& d) {
        // The spot is assigned first because the next two lines reach through it.
        d.spot = script::spot_of_length(30);
        d.spot->client = "Acme";
        d.spot->version = "B";
    });
    auto pages = plan(document).pages;
    ASSERT_EQ(pages.size(), 2u);
    std::vector<std::string> lines;
    for (Drawn const& drawn : texts(pages[0]))
        lines.push_back(drawn.text);
    // Comparing the full list also shows that no title or byline is drawn. "Client: Acme" has 12
    // characters, so centring gives (612 − 86.4) / 2 = 262.8.
    EXPECT_EQ(lines, (std::vector<std::string> { "Client: Acme", "Length: :30", "Version: B" }));
    // Two rows below 3.85 inches.
    EXPECT_EQ(places(pages[0], "Client: Acme"), Places { "262.8,481.2" });

    // Length and version are still set, so with no title it is the client that decides whether a
    // title page is made; the one page left is the script's.
    auto without_client = with(document, [](script::Document& d) { d.spot->client.reset(); });
    EXPECT_EQ(plan(without_client).pages.size(), 1u);
}

TEST(ScriptPdf, scene_numbers_stand_in_both_margins_once_per_heading)
{
    Script script;
    // last() returns the block, not the Script, so the chain ends here and the next blocks start a
    // new statement.
    script.heading("INT. A VERY LONG CORRIDOR IN THE OLD HARBOUR OFFICE BUILDING - LATE NIGHT").last().scene_number = "12A";
    script.action("Lena runs.");
    script.heading("EXT. PIER - DAY");
    auto page = plan(script.document()).pages[0];
    // The heading wraps to two rows; its number is on the first, 0.75 inch before the heading's
    // 1.5-inch indent and at 7.4 inches.
    EXPECT_EQ(places(page, "12A"), (Places { "54.0,710.4", "532.8,710.4" }));
    EXPECT_EQ(places(page, "EXT. PIER - DAY").size(), 1u);
    for (Drawn const& drawn : texts(page))
        EXPECT_NE(drawn.x, 532.8) << drawn.text << ": a heading without a number gets none";
}

TEST(ScriptPdf, a_heading_carried_over_shows_its_number_again_on_the_new_page)
{
    // A heading longer than a page (about 58 rows) is printed on across the break.
    std::string long_heading = "INT. HOUSE";
    // 10 characters and 150 times 23 make 3460, about 58 rows of 60 characters against 54 rows on
    // a page, so the heading has to break.
    for (int i = 0; i < 150; ++i)
        long_heading += " AND THE ROOM BEYOND IT";
    Script script;
    script.heading(long_heading).last().scene_number = "7";
    auto pagination = layout::paginate(script.document());
    // Calls plan_script_pdf directly because the pagination itself is inspected below.
    auto pages = plan_script_pdf(*script.document(), pagination, {}).pages;
    ASSERT_GE(pages.size(), 2u);
    // Makes sure that the second page opens inside the same heading, by comparing block addresses;
    // without this the number on that page could belong to something else.
    ASSERT_EQ(pagination.pages[1].lines[0].block, pagination.blocks()[0].get());
    EXPECT_EQ(places(pages[0], "7"), (Places { "54.0,710.4", "532.8,710.4" }));
    EXPECT_EQ(places(pages[1], "7"), (Places { "54.0,710.4", "532.8,710.4" }));
}

TEST(ScriptPdf, a_revised_line_gets_an_asterisk_and_its_page_the_revision_header)
{
    Script script;
    script.heading("INT. HARBOUR - NIGHT").action("Lena waits.").last().revision = "blue";
    script.page_break().action("Nothing changes here.");
    // The entry gives the header its date, printed without leading zeros and with a two-digit
    // year: 2026-03-07 becomes 3/7/26. The action's revision "blue" names this entry.
    script.revisions({ { "blue", "2026-03-07" } });
    auto pages = plan(script.document()).pages;
    ASSERT_EQ(pages.size(), 2u);
    // The action is on the third row (after the heading and a blank), at 7.75 inches.
    EXPECT_EQ(places(pages[0], "*"), Places { "558.0,686.4" });
    EXPECT_EQ(places(pages[0], "BLUE REVISIONS 3/7/26"), Places { "108.0,746.4" });
    EXPECT_TRUE(places(pages[1], "*").empty());

    auto revised = plan(script.document(), { .pages = PdfPages::Revised }).pages;
    ASSERT_EQ(revised.size(), 1u) << "only the blue page, no title page";
    // The page is taken over as paginated in full: the action keeps its third row at 686.4 instead
    // of moving to the top.
    EXPECT_EQ(places(revised[0], "Lena waits."), Places { "108.0,686.4" });
}

TEST(ScriptPdf, revised_pages_without_a_page_of_the_latest_colour_say_so)
{
    Script blue;
    blue.action("Lena waits.").last().revision = "blue";
    // The only marked line is blue while the last entry is pink, so no page carries the latest
    // colour.
    auto unmarked = with(blue.document(), [](script::Document& d) {
        d.revisions = std::vector<script::RevisionEntry> { { "blue", "2026-03-07" }, { "pink", "2026-04-01" } };
    });
    Script plain;
    plain.action("Lena waits.");
    // The second document has no revisions at all but does have a title; its one page with one
    // text shows that the notice replaces the title page as well.
    for (auto const& document : { unmarked, titled(plain.document(), "Night Shift") }) {
        auto pages = plan(document, { .pages = PdfPages::Revised }).pages;
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(places(pages[0], "No pages in this revision."), Places { "108.0,710.4" });
        EXPECT_EQ(texts(pages[0]).size(), 1u);
    }
}

TEST(ScriptPdf, dual_dialogue_draws_both_speeches_on_one_row_and_either_revision_marks_it)
{
    Script script;
    // Setting dual on the second cue is enough to move the speech before it into the left column.
    script.cue("Anna").say("Yes.").cue("Ben").last().dual = true;
    script.say("No.").last().revision = "pink";
    auto page = plan(script.document()).pages[0];
    // Left cue at 2.4 inches, right cue at 5.5; the speeches on the next row at 1.5 and 4.6.
    EXPECT_EQ(places(page, "ANNA"), Places { "172.8,710.4" });
    EXPECT_EQ(places(page, "BEN"), Places { "396.0,710.4" });
    EXPECT_EQ(places(page, "Yes."), Places { "108.0,698.4" });
    EXPECT_EQ(places(page, "No."), Places { "331.2,698.4" });
    // Only "No." is revised. The whole list is compared, so a second asterisk for the shared row
    // would fail here.
    EXPECT_EQ(places(page, "*"), Places { "558.0,698.4" });
}

TEST(ScriptPdf, lines_sit_by_their_alignment)
{
    Script script;
    script.add(BlockType::Transition, "cut to:").add(BlockType::Centered, "THE END");
    // Both texts have 7 characters, 50.4 points wide: 540 − 50.4 = 489.6 for the transition and
    // 108 + (432 − 50.4) / 2 = 298.8 for the centred line.
    auto page = plan(script.document()).pages[0];
    // Right-aligned in 6 to 7.5 inches; centred in 1.5 to 7.5 inches.
    EXPECT_EQ(places(page, "CUT TO:"), Places { "489.6,710.4" });
    EXPECT_EQ(places(page, "THE END"), Places { "298.8,686.4" });
}

TEST(ScriptPdf, styled_runs_take_their_faces_and_only_the_underlined_run_is_ruled)
{
    Script script;
    // Style ranges exclude their end: 6 to 10 is "bold" and 11 to 16 is "under". The blank at 10
    // lies in neither and becomes a plain run of its own. The first flag gives bold, the last one
    // the underline.
    script.action("Plain bold under").last().styles = { { 6, 10, true, false, false }, { 11, 16, false, false, true } };
    auto page = plan(script.document()).pages[0];
    std::vector<std::string> drawn;
    for (Drawn const& text : texts(page)) {
        char line[80];
        std::snprintf(line, sizeof line, "%s@%.1f:%s", text.text.c_str(), text.x, std::string(pdf::font_name(text.font)).c_str());
        drawn.push_back(line);
    }
    // Each run starts where the characters before it end: 108 + 6 · 7.2 = 151.2, 108 + 10 · 7.2 =
    // 180 and 108 + 11 · 7.2 = 187.2.
    EXPECT_EQ(drawn, (std::vector<std::string> { "Plain @108.0:Courier", "bold@151.2:Courier-Bold", " @180.0:Courier",
                         "under@187.2:Courier" }));
    auto ruled = rules(page);
    ASSERT_EQ(ruled.size(), 1u);
    // 0.6 point thick, 11.4 points below the row's top.
    EXPECT_DOUBLE_EQ(ruled[0].from.x, 187.2);
    // Five characters on from the start, 187.2 + 36; the height below is 720 − 11.4 = 708.6.
    EXPECT_DOUBLE_EQ(ruled[0].to.x, 223.2);
    EXPECT_DOUBLE_EQ(ruled[0].from.y, 708.6);
    EXPECT_DOUBLE_EQ(ruled[0].style.width, 0.6);
}

TEST(ScriptPdf, an_underlined_element_gets_one_rule_under_its_whole_text)
{
    // No styles are set here: the underline comes from the multi-camera format's scene headings.
    Script script(script::FormatId::TvMultiCam);
    script.heading("INT. BAR - NIGHT");
    auto ruled = rules(plan(script.document()).pages[0]);
    ASSERT_EQ(ruled.size(), 1u);
    EXPECT_DOUBLE_EQ(ruled[0].from.x, 108);
    // The 16 characters include the blanks, so the rule runs unbroken from 108 to 223.2.
    EXPECT_DOUBLE_EQ(ruled[0].to.x, 108 + 16 * 7.2);
}

TEST(ScriptPdf, characters_outside_the_font_print_as_question_marks)
{
    Script script;
    // Six two-byte letters give six marks and the four-byte emoji gives one, so the count goes by
    // character, not byte. The ë stays because the font has it.
    script.action("\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 Zo\xC3\xAB \xF0\x9F\x98\x80").last().styles
        = { { 0, 3, true, false, false } };
    auto page = plan(titled(script.document(), "\xE5\xA4\x9C")).pages;
    std::string line;
    // The bold range cuts the line into several drawings, so they are joined before comparing.
    // Index 1 skips the title page.
    for (Drawn const& drawn : texts(page[1]))
        line += drawn.text;
    EXPECT_EQ(line, "?????? Zo\xC3\xAB ?");
    EXPECT_EQ(texts(page[0])[0].text, "?");
}

TEST(ScriptPdf, a_watermark_rises_along_the_diagonal_centred_on_the_page)
{
    Script script;
    script.action("Go.");
    auto page = plan(script.document(), { .watermark = "DRAFT" }).pages[0];
    // The watermark is the last mark of the page, drawn after the script's text.
    auto const* mark = std::get_if<TextMark>(&page.marks.back());
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->text, "DRAFT");
    EXPECT_EQ(mark->style.font, StandardFont::CourierBold);
    EXPECT_EQ(mark->style.size, 48);
    EXPECT_EQ(mark->style.colour, pdf::Colour::grey(0.6));
    EXPECT_EQ(mark->style.opacity, 0.25);
    // The diagonal of 612 × 792 rises at 52.31°; half of 144 points back from the centre along it.
    EXPECT_NEAR(mark->style.rotation_degrees, 52.306, 0.001);
    // Five characters of 48-point Courier are 5 · 28.8 = 144 points long. Going back 72 along the
    // diagonal takes 44.02 off x and 56.97 off y, so the text starts near (261.98, 339.03).
    EXPECT_NEAR(mark->start.x, 306 - 72 * 612 / 1000.904, 0.001);
    EXPECT_NEAR(mark->start.y, 396 - 72 * 792 / 1000.904, 0.001);
}

TEST(ScriptPdf, sides_cross_out_the_rows_outside_the_chosen_scenes)
{
    Script script;
    script.heading("INT. ONE - DAY").action("First.").heading("INT. TWO - DAY").action("Second.");
    script.heading("INT. THREE - DAY").action("Third.").page_break().heading("INT. FOUR - DAY").action("Fourth.");
    auto document = titled(script.document(), "Night Shift");
    // "b3" is the fixture's id for the third block added, the heading of scene two.
    ScriptPdfOptions options { .sides = Sides { { "b3" }, "SIDES - DAY 1 - SC. 2" } };
    auto pages = plan(document, options).pages;
    ASSERT_EQ(pages.size(), 1u) << "no title page, and no page without the scene";
    std::vector<pdf::Rectangle> boxes;
    for (Mark const& mark : pages[0].marks) {
        if (auto const* box = std::get_if<BoxMark>(&mark)) {
            boxes.push_back(box->rectangle);
            EXPECT_EQ(box->style.fill, pdf::white);
            EXPECT_EQ(box->style.fill_opacity, 0.55);
            EXPECT_EQ(box->style.stroke, pdf::Colour::grey(0.45));
            EXPECT_EQ(box->style.stroke_width, 0.8);
        }
    }
    // Rows 0 to 3 (scene one and the blank before scene two) and rows 8 to 10 (scene three), from
    // 1.4 to 7.6 inches.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_DOUBLE_EQ(boxes[0].x, 100.8);
    EXPECT_DOUBLE_EQ(boxes[0].width, 446.4);
    // The rows start at 720 and are 12 points high, so four of them reach down to 672; y is the
    // box's lower edge.
    EXPECT_DOUBLE_EQ(boxes[0].y, 672);
    EXPECT_DOUBLE_EQ(boxes[0].height, 48);
    // Row 8 starts at 720 − 96 = 624 and three rows end at 588. Row 7, the blank under scene two,
    // stays clear: a blank row goes with the scene above it.
    EXPECT_DOUBLE_EQ(boxes[1].y, 588);
    EXPECT_DOUBLE_EQ(boxes[1].height, 36);
    EXPECT_EQ(rules(pages[0]).size(), 4u) << "each box crossed by its two diagonals";
    EXPECT_EQ(places(pages[0], "SIDES - DAY 1 - SC. 2"), Places { "108.0,746.4" });
    // The sides header is the last text drawn, in bold.
    EXPECT_EQ(texts(pages[0]).back().font, StandardFont::CourierBold);

    // A scene id found nowhere in the script selects no page and gives the same notice page as an
    // empty revision.
    auto none = plan(document, { .sides = Sides { { "nowhere" }, "SIDES" } }).pages;
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(places(none[0], "No pages in this revision."), Places { "108.0,710.4" });
}

TEST(ScriptPdf, a_novel_prints_in_times_on_rows_of_a_third_of_an_inch)
{
    Script script(script::FormatId::Novel);
    script.add(BlockType::Paragraph, "One.").add(BlockType::Paragraph, "Two.");
    auto page = plan(script.document()).pages[0];
    auto drawn = texts(page);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].font, StandardFont::TimesRoman);
    // Both paragraphs start one inch in, at 72, and a row of a third of an inch is 24 points, so
    // the second baseline is 710.4 − 24 = 686.4.
    EXPECT_EQ(places(page, "One."), Places { "72.0,710.4" });
    EXPECT_EQ(places(page, "Two."), Places { "72.0,686.4" });
}

TEST(ScriptPdf, the_file_is_a_pdf_whose_pages_hold_the_plan)
{
    Script script;
    script.heading("INT. HARBOUR - NIGHT").action("Lena waits.");
    testing::FixedEnvironment environment;
    Bytes bytes = write_script_pdf(titled(script.document(), "Caf\xC3\xA9"), { .watermark = "COPY" }, environment);
    pdf::testing::PdfInspector inspector(bytes);
    EXPECT_TRUE(inspector.problems().empty());
    ASSERT_EQ(inspector.pages().size(), 2u);
    // Page 1 is the script page behind the title page. In PDF content, Tj shows the string given
    // in parentheses before it, so the searches below look for text that is really drawn.
    std::string content = inspector.content(*inspector.pages()[1]);
    EXPECT_NE(content.find("(INT. HARBOUR - NIGHT) Tj"), std::string::npos) << content;
    EXPECT_NE(content.find("(COPY) Tj"), std::string::npos) << content;
    EXPECT_NE(inspector.referenced(inspector.trailer(), "/Info").dictionary.find("/Creator (Quillane)"), std::string::npos);
}

TEST(ScriptPdf, the_download_is_named_after_the_title_and_the_revision_colour)
{
    Script script;
    script.action("Go.");
    auto document = titled(script.document(), "Night: Shift?");
    // The colon turns into a blank beside the existing one, hence two blanks, and nothing is left
    // of the question mark before the extension.
    EXPECT_EQ(script_pdf_file_name(*document, PdfPages::All), "Night  Shift.pdf");
    auto revised = with(document, [](script::Document& d) {
        // The last entry names the file, and its id "blue-2" is written out as "Second Blue".
        d.revisions = std::vector<script::RevisionEntry> { { "blue", "2026-03-07" }, { "blue-2", "2026-05-01" } };
    });
    EXPECT_EQ(script_pdf_file_name(*revised, PdfPages::Revised), "Night  Shift - Second Blue pages.pdf");
    EXPECT_EQ(script_pdf_file_name(*script.document(), PdfPages::All), "script.pdf");
}

}
}
