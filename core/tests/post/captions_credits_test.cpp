/*
 * Checks three outputs of post-production: captions timed from a script, credits drafted from the
 * production's contacts, and the list of usual deliverables. Captions go from script blocks to
 * timed entries and then to SubRip text; credits go from contacts to sections and then to text or
 * PDF. The drafting calls return a new record, which is read back through read_production to show
 * that it is already in stored form, and a second call must add nothing.
 */
#include "support/fixed_environment.h"
#include "support/script_builder.h"

#include <quillane/post/captions.h>
#include <quillane/post/credits.h>
#include <quillane/post/deliverables.h>
#include <quillane/production/production.h>
#include <quillane/script/block.h>

#include <gtest/gtest.h>

#include <regex>

namespace quillane::post {
namespace {

using script::BlockType;
using testing::block;

// Builds one row of a two-column script. Pass nullopt as seconds for a row without a stated
// length.
script::BlockPtr row(std::string id, std::string audio, std::optional<double> seconds)
{
    return std::make_shared<script::Block const>(
        script::Block { .id = std::move(id), .type = BlockType::AvRow, .audio = std::move(audio), .seconds = seconds });
}

TEST(CaptionsTest, reading_time_gap_and_speaker_names)
{
    // The order of the blocks matters: the parenthetical must not end Anna's speech, the action
    // must, and Ben's empty dialogue must yield no caption without using up his name.
    auto document = testing::document({ block("c1", BlockType::Character, "Anna (O.S.)"), block("d1", BlockType::Dialogue, "0123456789"),
        block("p1", BlockType::Parenthetical, "(beat)"), block("d2", BlockType::Dialogue, "  Still   me.  "),
        block("a1", BlockType::Action, "She leaves."), block("d3", BlockType::Dialogue, "Nobody."),
        block("c2", BlockType::Character, "BEN"), block("d4", BlockType::Dialogue, ""), block("l1", BlockType::Lyric, "La la") });
    auto list = captions(*document, { .start = 0, .line_length = 42, .name_speakers = true });
    ASSERT_EQ(list.size(), 4u);
    // The extension (O.S.) is dropped and the name is put in front of the first caption only.
    EXPECT_EQ(list[0].lines, (std::vector<std::string> { "ANNA: 0123456789" }));
    EXPECT_DOUBLE_EQ(list[0].start, 0);
    // 16 characters read in 1.2 seconds at the least; shown until a quarter second before the next.
    EXPECT_DOUBLE_EQ(list[0].end, 0.95);
    // The next caption starts when the full 1.2 seconds are over, not at the shown end of 0.95, so
    // the quarter-second gap stays between them.
    EXPECT_DOUBLE_EQ(list[1].start, 1.2);
    // Runs of spaces shrink to one and the ends are trimmed. Anna is still speaking, so she is not
    // named again.
    EXPECT_EQ(list[1].lines, (std::vector<std::string> { "Still me." }));
    // The action cleared the speaker; a later name is named again.
    EXPECT_EQ(list[2].lines, (std::vector<std::string> { "Nobody." }));
    EXPECT_EQ(list[3].lines, (std::vector<std::string> { "BEN: La la" }));
    // Numbers start at 1 and count the captions produced, so the empty dialogue leaves no hole.
    EXPECT_EQ(list[3].index, 4u);

    auto plain = captions(*document, { .start = 10, .line_length = 42, .name_speakers = false });
    EXPECT_EQ(plain[0].lines, (std::vector<std::string> { "0123456789" }));
    // The start option shifts the clock. Without the name there are only 10 characters, yet the
    // 1.2-second minimum still holds: 10 + 1.2 - 0.25 = 10.95.
    EXPECT_DOUBLE_EQ(plain[0].end, 10.95);
}

// Uneven word lengths make the breaks fall at different places for each width, so the limits are
// checked as rules and not against fixed text.
TEST(CaptionsTest, long_speech_breaks_into_two_line_captions)
{
    std::string words;
    for (int i = 0; i < 60; ++i)
        words += (i ? " " : "") + std::string(i % 7 == 0 ? "extraordinarily" : "word");
    // Longer than the widest setting, so this word can never fit on a line.
    words += " " + std::string(50, 'x');
    auto document = testing::document({ block("c1", BlockType::Character, "ANNA"), block("d1", BlockType::Dialogue, words) });
    for (int width : { 32, 37, 42 }) {
        auto list = captions(*document, { .line_length = width });
        ASSERT_GT(list.size(), 2u);
        double clock = 0;
        for (auto const& caption : list) {
            EXPECT_LE(caption.lines.size(), 2u);
            // A line may pass the width only when it is one unbroken word, since words are not
            // split.
            for (auto const& line : caption.lines)
                EXPECT_TRUE(line.size() <= std::size_t(width) || line.find(' ') == std::string::npos) << line;
            // Captions must come out in time order; clock holds the previous start.
            EXPECT_GE(caption.start, clock);
            EXPECT_LE(caption.end - caption.start, 7.0);
            clock = caption.start;
        }
        // The oversized word arrives whole and on a line of its own.
        EXPECT_EQ(list.back().lines.back(), std::string(50, 'x'));
    }
}

// The first row's 6 seconds are divided between its two captions, 3 seconds each, and the first
// ends a quarter second early at 2.75. The sound effect gets no caption, and a single letter
// before a colon does not count as a new speaker.
TEST(CaptionsTest, shot_rows_share_their_seconds)
{
    auto document = testing::document(
        { row("r1", "ANNCR (V.O.): Buy now.\nSFX: Door slam\nMIA: Yes!\nA: not a name", 6), row("r2", "MIA: Again.", std::nullopt) },
        script::FormatId::Commercial);
    auto list = captions(*document);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].lines[0], "ANNCR: Buy now.");
    EXPECT_DOUBLE_EQ(list[0].end, 2.75);
    EXPECT_DOUBLE_EQ(list[1].start, 3);
    EXPECT_DOUBLE_EQ(list[2].start, 6);
    // Mia spoke last in the row before, so her name is not repeated across the row border.
    EXPECT_EQ(list[2].lines[0], "Again.");
}

// Rounding to milliseconds must happen before the split into fields: 0.9996 becomes 1000 ms and
// carries into the seconds, where rounding the fraction alone would give an impossible ",1000".
// Negative times are held at zero.
TEST(CaptionsTest, subrip_times_carry_and_file_shape)
{
    struct Case {
        double seconds;
        char const* text;
    };
    for (auto const& c : std::initializer_list<Case> { { 0.9996, "00:00:01,000" }, { 59.9999, "00:01:00,000" }, { 3599.9996, "01:00:00,000" },
             { 0.95, "00:00:00,950" }, { 3723.004, "01:02:03,004" }, { -1, "00:00:00,000" } })
        EXPECT_EQ(subrip_time(c.seconds), c.text) << c.seconds;
    std::vector<Caption> list { { 1, 0, 0.95, { "ANNA: Hi", "there" } }, { 2, 1.2, 1.95, { "Bye" } } };
    // Lines end in CRLF and a blank line separates the entries, with none after the last.
    EXPECT_EQ(subrip(list), "1\r\n00:00:00,000 --> 00:00:00,950\r\nANNA: Hi\r\nthere\r\n\r\n2\r\n00:00:01,200 --> 00:00:01,950\r\nBye\r\n");
    EXPECT_EQ(caption_start("01:02:03"), 3723);
    EXPECT_EQ(caption_start("1:00:00"), 3600);
    // Hours may have one digit, but minutes and seconds need two and must stay below 60.
    for (char const* bad : { "", "00:60:00", "1:2:3", "aa:00:00", "00:00:00:00" })
        EXPECT_FALSE(caption_start(bad)) << bad;
}

// Leaves out character and department when they are empty, so the tests see a contact without the
// key and not one with an empty text.
production::OrderedJson contact(std::string id, std::string name, std::string role, std::string character = {}, std::string department = {})
{
    production::OrderedJson out { { "id", id }, { "name", name }, { "role", role } };
    if (!character.empty())
        out["character"] = character;
    if (!department.empty())
        out["department"] = department;
    return out;
}

TEST(CreditsTest, draft_cast_in_order_then_crew_by_department)
{
    auto record = production::empty_production();
    record["contacts"] = production::OrderedJson::array({ contact("p1", "Zed Actor", "Cast", "MRS. O'NEIL-SMITH"),
        contact("p2", "Ann Lee", "Cast", "JOHNNY"), contact("p3", "", "Cast", "BOB"), contact("p4", "Gaff One", "Gaffer", "", "Electric dept"),
        contact("p5", "Dee Rect", "Director", "", "Directing"), contact("p6", "Gaff Two", "Gaffer", "", "Electric dept"),
        contact("p7", "Sam", "Runner"), contact("p8", "Kay", "Caterer", "", "Catering"), contact("p9", "Ned", "", "", "Art") });
    // The cast follows this list, not the order of the contacts. "bob" repeats "BOB" in another
    // case and adds no second entry.
    auto sections = draft_credits(record, { "JOHNNY", "BOB", "bob", "MRS. O'NEIL-SMITH" });
    ASSERT_EQ(sections.size(), 5u);
    EXPECT_EQ(sections[0]["heading"], "Cast");
    // Bob's contact has no name, so his role stays with an empty list to be filled in. Capitals
    // are restored after the apostrophe and the hyphen too.
    EXPECT_EQ(sections[0]["entries"].dump(),
        R"([{"role":"Johnny","names":["Ann Lee"]},{"role":"Bob","names":[]},{"role":"Mrs. O'Neil-Smith","names":["Zed Actor"]}])");
    std::vector<std::string> headings;
    for (auto const& section : sections)
        headings.push_back(section["heading"].get<std::string>());
    // Directing comes before Electric dept although a gaffer is listed first. Sam has no
    // department and falls under Crew, which comes last; Ned has no role, so no Art section
    // appears.
    EXPECT_EQ(headings, (std::vector<std::string> { "Cast", "Directing", "Electric dept", "Catering", "Crew" }));
    // People with the same role in a department share one entry, in contact order.
    EXPECT_EQ(sections[2]["entries"].dump(), R"([{"role":"Gaffer","names":["Gaff One","Gaff Two"]}])");

    testing::FixedEnvironment environment;
    script::IdMaker ids(environment);
    auto drafted = add_drafted_credits(record, { "JOHNNY" }, ids);
    ASSERT_EQ(drafted["credits"].size(), 5u);
    EXPECT_TRUE(drafted["credits"][0]["id"].get<std::string>().starts_with("cs_"));
    // Reading the record back changes nothing, so the new sections are complete and in the form
    // that is stored.
    EXPECT_EQ(production::read_production(drafted), drafted);
    EXPECT_EQ(add_drafted_credits(drafted, { "JOHNNY" }, ids), drafted) << "nothing missing, nothing added";
}

TEST(CreditsTest, text_and_pdf)
{
    production::OrderedJson sections = production::OrderedJson::array({
        { { "id", "cs_1" }, { "heading", "Cast" }, { "entries", { { { "role", "Johnny" }, { "names", { "Ann Lee" } } } } } },
        { { "id", "cs_2" }, { "heading", "Thanks" }, { "entries", { { { "role", "" }, { "names", { "Mum", "Dad" } } } } } },
    });
    // A tab parts role from names, and two blank lines part the sections. With an empty role the
    // tab goes as well.
    EXPECT_EQ(credits_text(sections), "CAST\n\nJohnny\tAnn Lee\n\n\nTHANKS\n\nMum, Dad");

    testing::FixedEnvironment environment;
    // Compression is off so that the drawn strings can be found in the bytes as plain text.
    Bytes bytes = credits_pdf(sections, "Roof", environment, pdf::Compression::None);
    std::string pdf(bytes.begin(), bytes.end());
    for (char const* shown : { "(Roof)", "(CAST)", "(Johnny)", "(Ann Lee)", "(Mum)", "(Dad)", "/Title (Roof credits)" })
        EXPECT_NE(pdf.find(shown), std::string::npos) << shown;
}

// Two entries of 50 names each cannot fit on one page, and neither can be moved whole to the next,
// so the layout must break inside an entry.
TEST(CreditsTest, an_entry_taller_than_a_page_goes_on_over_the_next)
{
    production::OrderedJson names = production::OrderedJson::array();
    for (int i = 0; i < 50; ++i)
        names.push_back("Name " + std::to_string(i));
    production::OrderedJson sections = production::OrderedJson::array({ { { "id", "cs_1" }, { "heading", "Crowd" },
        { "entries", { { { "role", "Extras" }, { "names", names } }, { { "role", "" }, { "names", names } } } } } });
    testing::FixedEnvironment environment;
    Bytes bytes = credits_pdf(sections, "Roof", environment, pdf::Compression::None);
    std::string pdf(bytes.begin(), bytes.end());
    std::size_t pages = 0;
    // The space after "/Page" keeps the page tree's "/Type /Pages" out of the count.
    for (auto at = pdf.find("/Type /Page "); at != std::string::npos; at = pdf.find("/Type /Page ", at + 1))
        ++pages;
    EXPECT_EQ(pages, 3u);
    EXPECT_NE(pdf.find("(Name 49)"), std::string::npos);
}

TEST(DeliverablesTest, the_usual_list_adds_only_whats_missing)
{
    testing::FixedEnvironment environment;
    auto record = production::empty_production();
    record["deliverables"] = production::OrderedJson::array({ { { "id", "dl_1" }, { "name", "DCP" }, { "status", "delivered" } } });
    auto added = add_usual_deliverables(record, environment);
    // Twelve in all, counting the DCP already there: it is recognised and not added a second time,
    // and it keeps its place and status.
    ASSERT_EQ(added["deliverables"].size(), 12u);
    EXPECT_EQ(added["deliverables"][0]["status"], "delivered");
    EXPECT_EQ(added["deliverables"][1]["name"], "Picture master");
    EXPECT_EQ(added["deliverables"][1]["status"], "to_do");
    EXPECT_EQ(production::read_production(added), added);
    // A second run finds each usual item present and returns an equal record.
    EXPECT_EQ(add_usual_deliverables(added, environment), added);
}

}
}
