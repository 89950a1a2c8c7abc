#include "formats/fountain_notation.h"
#include "support/fixed_environment.h"

#include <quillane/door.h>
#include <quillane/formats/fdx_reader.h>
#include <quillane/formats/fdx_writer.h>
#include <quillane/formats/fountain_reader.h>
#include <quillane/formats/fountain_writer.h>
#include <quillane/script/document_json.h>
#include <quillane/text/letter_case.h>
#include <quillane/text/utf16.h>
#include <quillane/text/whitespace.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// Public Fountain files from other projects, read by our rules. Where a file comes with another
// tool's reading, it is evidence, not the rule: the comments say where that tool reads differently.
namespace quillane::formats {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

fs::path const corpus = QUILLANE_CORPUS_DIR;

std::string file_text(fs::path const& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::vector<fs::path> fountain_files()
{
    std::vector<fs::path> files;
    for (auto const& entry : fs::recursive_directory_iterator(corpus)) {
        auto extension = entry.path().extension();
        if (entry.is_regular_file() && (extension == ".fountain" || extension == ".spmd"))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// A leading byte-order mark belongs to decoding, which happens before this reader.
std::string without_bom(std::string text)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.erase(0, 3);
    return text;
}

class FountainCorpusTest : public ::testing::Test {
protected:
    script::DocumentPtr read(std::string_view text) { return read_fountain(text, ids); }

    Lines read_file(std::string_view name) { return testing::notation(*read(file_text(corpus / name))); }

    testing::FixedEnvironment environment;
    script::IdMaker ids { environment };
};

TEST_F(FountainCorpusTest, every_fountain_file_reads_without_error)
{
    auto files = fountain_files();
    ASSERT_GE(files.size(), 50u);
    Door door(environment);
    for (auto const& path : files) {
        SCOPED_TRACE(path.string());
        Json args = { { "text", without_bom(file_text(path)) } };
        Json reply = Json::parse(door.call("fountain.read", args.dump()));
        ASSERT_TRUE(reply.contains("ok")) << reply.dump();
        EXPECT_FALSE(reply["ok"]["blocks"].empty() && reply["ok"]["titlePage"].empty());
    }
}

// What a round trip may change: the writer puts headings and transitions in capitals, and white
// space at the edge of a styled stretch is written outside the marks, so it reads back unstyled.
std::string comparable(script::Block const& block)
{
    script::Block copy = block;
    if (copy.type == script::BlockType::SceneHeading || copy.type == script::BlockType::Transition)
        copy.text = text::to_upper(copy.text);
    copy.styles.clear();
    std::u16string units = text::to_utf16(block.text);
    std::vector<std::uint8_t> mask(units.size(), 0);
    for (auto const& run : block.styles) {
        for (std::size_t i = run.start; i < run.end && i < units.size(); ++i) {
            if (!text::is_white_space(units[i]))
                mask[i] = static_cast<std::uint8_t>((run.bold ? 1 : 0) | (run.italic ? 2 : 0) | (run.underline ? 4 : 0));
        }
    }
    for (std::size_t i = 0; i < mask.size();) {
        std::size_t end = i + 1;
        while (end < mask.size() && mask[end] == mask[i])
            ++end;
        if (mask[i]) {
            copy.styles.push_back(
                script::StyleRun { i, end, (mask[i] & 1) != 0, (mask[i] & 2) != 0, (mask[i] & 4) != 0 });
        }
        i = end;
    }
    return testing::block_notation(copy);
}

Lines comparable(script::Document const& document)
{
    Lines out;
    for (auto const& block : document.blocks)
        out.push_back(comparable(*block));
    return out;
}

TEST_F(FountainCorpusTest, fountain_read_written_and_read_again_gives_the_same_document)
{
    for (auto const& path : fountain_files()) {
        SCOPED_TRACE(path.string());
        auto first = read(without_bom(file_text(path)));
        std::string written = write_fountain(*first);
        auto second = read(written);
        EXPECT_EQ(second->title_page, first->title_page);
        EXPECT_EQ(comparable(*second), comparable(*first));
        // From then on nothing moves at all.
        auto third = read(write_fountain(*second));
        EXPECT_EQ(testing::notation(*third), testing::notation(*second));
        EXPECT_EQ(write_fountain(*third), write_fountain(*second));
    }
}

// Final Draft has no place for the writer's outline (sections, synopses) or notes, and a page break
// is a mark on the next paragraph, so two in a row are one (as on the page); everything else must
// come through.
Lines final_draft_elements(script::Document const& document)
{
    Lines out;
    for (auto const& block : document.blocks) {
        auto type = block->type;
        if (type == script::BlockType::Section || type == script::BlockType::Synopsis || type == script::BlockType::Note)
            continue;
        std::string element = comparable(*block);
        if (type == script::BlockType::PageBreak && !out.empty() && out.back() == element)
            continue;
        out.push_back(element);
    }
    return out;
}

TEST_F(FountainCorpusTest, fountain_through_final_draft_keeps_every_element)
{
    for (auto const& path : fountain_files()) {
        SCOPED_TRACE(path.string());
        auto first = read(without_bom(file_text(path)));
        auto fdx = write_fdx(*first);
        ASSERT_TRUE(fdx) << fdx.error();
        auto through = import_fdx(fdx.value(), script::FormatId::Feature, ids);
        ASSERT_TRUE(through) << through.error();
        auto back = read(write_fountain(*through.value()));
        // Its title page keeps what its reader can tell apart: the title (in capitals) and the authors.
        auto const& title_page = first->title_page;
        EXPECT_EQ(back->title_page.title, title_page.title ? std::optional(text::to_upper(*title_page.title)) : std::nullopt);
        EXPECT_EQ(back->title_page.authors, title_page.authors);
        EXPECT_EQ(final_draft_elements(*back), final_draft_elements(*first));
    }
}

// The Jouvence test cases: YAML documents with a Fountain snippet ("in"), the elements it gives
// ("out", "!" action, "." heading, "@" cue, "=" dialogue, "_" parenthetical, ">" transition, "~"
// lyric, "+" synopsis, "#" section, "<pagebreak>") and sometimes the title page ("title").
struct JouvenceCase {
    std::string in;
    Lines out;
    std::map<std::string, std::string> title;
};

std::string unquote(std::string_view scalar)
{
    std::string out;
    if (scalar.starts_with('"')) {
        for (std::size_t i = 1; i + 1 < scalar.size(); ++i) {
            if (scalar[i] != '\\') {
                out += scalar[i];
                continue;
            }
            char escaped = scalar[++i];
            out += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
        }
        return out;
    }
    if (scalar.starts_with('\'')) {
        for (std::size_t i = 1; i + 1 < scalar.size(); ++i) {
            out += scalar[i];
            if (scalar[i] == '\'')
                ++i;
        }
        return out;
    }
    return std::string(scalar);
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// Just enough YAML for these files: scalars plain or quoted, "|" blocks, lists of scalars and one
// level of mapping.
std::vector<JouvenceCase> read_jouvence(std::string const& yaml)
{
    std::vector<std::string> lines;
    std::istringstream in(yaml);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    std::vector<JouvenceCase> cases;
    std::string section;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        if (line.starts_with("---")) {
            cases.emplace_back();
            continue;
        }
        bool indented = line.starts_with(" ");
        if (!indented && line.find(':') != std::string_view::npos) {
            section = std::string(line.substr(0, line.find(':')));
            std::string_view value = trimmed(line.substr(line.find(':') + 1));
            if (section == "in" && value == "|") {
                std::string block;
                std::size_t end = i + 1;
                while (end < lines.size() && (lines[end].starts_with(" ") || trimmed(lines[end]).empty()))
                    ++end;
                for (std::size_t j = i + 1; j < end; ++j)
                    block += (lines[j].size() > 4 ? lines[j].substr(4) : "") + "\n";
                while (block.ends_with("\n\n"))
                    block.pop_back();
                cases.back().in = block;
                i = end - 1;
            } else if (section == "in") {
                cases.back().in = unquote(value);
            }
            continue;
        }
        std::string_view item = trimmed(line);
        if (item.empty())
            continue;
        if (section == "out" && item.starts_with("- "))
            cases.back().out.push_back(unquote(trimmed(item.substr(2))));
        else if (section == "title" && item.find(':') != std::string_view::npos)
            cases.back().title[std::string(item.substr(0, item.find(':')))] = unquote(trimmed(item.substr(item.find(':') + 1)));
    }
    return cases;
}

// Jouvence's elements in our notation. It keeps blank lines inside actions, where we start a new
// action at every blank line, so its actions are cut at blank lines and empty ones dropped.
Lines our_notation(Lines const& jouvence)
{
    Lines out;
    for (std::string const& element : jouvence) {
        if (element == "<pagebreak>") {
            out.push_back("===");
        } else if (element.starts_with("!")) {
            std::string paragraph;
            std::istringstream lines(element.substr(1));
            for (std::string line; std::getline(lines, line);) {
                if (!trimmed(line).empty()) {
                    paragraph += (paragraph.empty() ? "" : "\n") + line;
                    continue;
                }
                if (!paragraph.empty())
                    out.push_back("!" + paragraph);
                paragraph.clear();
            }
            if (!paragraph.empty())
                out.push_back("!" + paragraph);
        } else {
            out.push_back(element);
        }
    }
    return out;
}

TEST_F(FountainCorpusTest, jouvence_cases_read_as_jouvence_reads_them_where_the_rules_agree)
{
    // Where Jouvence reads differently, our reading and the reason, by file and case number.
    std::map<std::pair<std::string, std::size_t>, Lines> const ours = {
        // The boneyard goes before lines are read, so the line feeds around it make a blank line.
        { { "test_boneyard.yaml", 1 }, { "!This is something.", "!OK." } },
        // Centred text is an element of its own, and its emphasis is read.
        { { "test_centered.yaml", 0 }, { "><THE END {b0-7}" } },
        { { "test_centered.yaml", 1 }, { "><THE END {b0-7}" } },
        { { "test_centered.yaml", 2 }, { "><THE END {b0-7}" } },
        { { "test_scripts.yaml", 0 },
            { "!The General Lee flies through the air. FREEZE FRAME.", "@NARRATOR",
                "=Shoot, to the Dukes that's about like taking Grandma for a Sunday drive.",
                "><End of Act One {b0-14}", "===", "><Act Two {b0-7}",
                "!The General Lee hangs in the air, right where we left it." } },
        // Emphasis marks become styles.
        { { "test_dialogue.yaml", 1 }, { "@DAN", "=Then let's retire them.\nPermanently. {u24-35}" } },
        { { "test_scripts.yaml", 1 },
            { ".EXT. BRICK'S POOL - DAY", "!Steel, in the middle of a heated phone call:", "@STEEL",
                "=They're coming out of the woodwork!", "_(pause)", "=No, everybody we've put away!", "_(pause)",
                "=Point Blank Sniper?", ".SNIPER SCOPE POV",
                "!From what seems like only INCHES AWAY.  Steel's face FILLS the Leupold Mark 4 scope. "
                "{u40-63 iu63-77 u77-83}" } },
        // A line that starts with "~" is a lyric wherever it stands.
        { { "test_lyrics.yaml", 1 }, { "~This is lyrics", "!But this is not" } },
        // Lines are trimmed before they are classified, so blanks after "TO:" don't matter.
        { { "test_transitions.yaml", 2 }, { ">NOT A TRANSITION TO:", "!Because it has spaces after the colon." } },
    };

    std::size_t compared = 0;
    for (auto const& entry : fs::directory_iterator(corpus / "jouvence")) {
        if (entry.path().extension() != ".yaml")
            continue;
        std::string name = entry.path().filename().string();
        auto cases = read_jouvence(file_text(entry.path()));
        for (std::size_t n = 0; n < cases.size(); ++n) {
            SCOPED_TRACE(name + " case " + std::to_string(n) + ": " + cases[n].in);
            auto document = read(cases[n].in);
            auto exception = ours.find({ name, n });
            Lines expected = exception == ours.end() ? our_notation(cases[n].out) : exception->second;
            EXPECT_EQ(testing::notation(*document), expected);
            auto const& page = document->title_page;
            for (auto const& [key, value] : cases[n].title) {
                if (key == "title")
                    EXPECT_EQ(page.title, value);
                else if (key == "credit")
                    EXPECT_EQ(page.credit, value);
                else if (key == "author" || key == "authors")
                    EXPECT_EQ(page.authors, (std::vector<std::string> { value }));
                else
                    ADD_FAILURE() << "no check for the title key " << key;
            }
            ++compared;
        }
    }
    EXPECT_GE(compared, 35u);
}

// The element dumps of screenplay-tools, by hand in our notation. Comments mark where that reading
// differs and why.
TEST_F(FountainCorpusTest, screenplay_tools_files_read_by_our_rules)
{
    EXPECT_EQ(read_file("screenplay-tools/Character.fountain"),
        (Lines {
            "@STEEL", "=The man’s a myth!",
            "@STEEL", "=And now I'm padded!",
            "@STEEL", "=Ignoring cont.",
            "@BOB (test extension)", "=This one has an extension.",
            "!BOB", "!This one shouldn't work, because blank line.",
            "@MOM (O. S.)", "=Luke! Come down for supper!",
            "!Han (O. S.)\nThis shouldn't work.",
            "@Han (O.S.)", "=This should.",
            "@STEEL (V.O.)", "=Does this work with contd?",
            "@STEEL (V.O.)", "=And this?",
            // Read as action there; a name needs a capital and no small letter, and a leading digit
            // changes nothing.
            "@3CPO", "=Not work.",
            "@C3PO", "=Works",
            "@3CPO", "=Works",
            "@DONT", "=Forget padding.",
            "@ME", "=Should work",
            "@BUT (Dual) ^", "=Should work.",
            // Read as action there; the dual mark counts only at the end, and the rest is a cue.
            "@AND ^ (Dual)", "=Shouldn't work",
            "@TEST", "=Proper dual.",
            "@TEST2 ^", "=Proper dual.",
        }));

    EXPECT_EQ(read_file("screenplay-tools/SceneHeading.fountain"),
        (Lines {
            ".INT. SCEHE 1 - DAY", "!This is scene 1, we think!", "@DAVE", "=Nice day, right?", ">CUT TO:",
            ".ext. OLYMPIA CIRCUS - NIGHT",
            "!...where the second-rate carnival is parked for the moment in an Alabama field.",
            ".FORCED HEADER", "@JIM", "=Bye!", ".INT./EXT. HEADER WITH SCENENUM #3#", ".EST BUCKET LIST #A3-1#",
            "!. NOT A HEADER",
        }));

    EXPECT_EQ(read_file("screenplay-tools/Transition.fountain"),
        (Lines {
            ".INT. MY SCENE -- START", "@PERSON", "=Some dialogue.", "_(and)", "=Some other dialogue.", ">CUT TO:",
            ".EXT. OTHER SCENE", ">CUT TO:", ">GO TO:", "!boop boop TO:", "@PERSON", "=More dialogue",
            ">FORCE Transition", ">Another transition", "><This isn't a transition",
        }));

    EXPECT_EQ(read_file("screenplay-tools/Parenthetical.fountain"),
        (Lines {
            "@SANBORN",
            "=A good ‘ole boy. You know, loves the Army, blood runs green. Country boy. Seems solid.",
            "_(damn)",
            "@DAN", "_(asleep)", "=Then let’s retire them.\nPermanently. {u24-35}",
            // "(bouncy)" is dialogue there; inside a speech every line wholly in parentheses is a
            // parenthetical.
            "@BOB", "_(slowly)", "=Trying this.", "_(loudly)", "_(bouncy)", "=Also trying this?",
            "!(Jack)\nKnife.",
            "@MONKEY", "=Boo!", "_(pause)", "=Boo again!",
        }));

    EXPECT_EQ(read_file("screenplay-tools/Dialogue.fountain"),
        (Lines {
            "@SANBORN",
            "=A good ‘ole boy. You know, loves the Army, blood runs green. Country boy. Seems solid.",
            "@DAN", "=Then let’s retire them.\nPermanently. {u24-35}",
            "@BOB", "_(slowly)", "=Trying this.", "_(loudly)", "=Also trying this?",
            "!(Jack)\nKnife.",
            "@FISH", "=I am\n\na little fish.",
            // One action there, blank line kept; a blank line starts a new action here.
            "!But I'm an action.", "!BOSS",
        }));

    EXPECT_EQ(read_file("screenplay-tools/Lyrics.fountain"),
        (Lines {
            "!Here is some action.",
            // Lyrics there; nothing else starts inside a speech until a blank line.
            "@ANDHERE", "=Is some dialogue.\n~ This a lyric",
            "~This is a lyric", "!And more action.", "~And another lyric",
            "@TESTING", "=~ What happens here?",
        }));

    EXPECT_EQ(read_file("screenplay-tools/PageBreak.fountain"),
        (Lines {
            "!The General Lee flies through the air. FREEZE FRAME.", "@NARRATOR",
            "=Shoot, to the Dukes that’s about like taking Grandma for a Sunday drive.",
            // Centred action with its marks there; a centred element with its emphasis read here.
            "><End of Act One {b0-14}", "===", "===", "><Act Two {b0-7}",
            "!The General Lee hangs in the air, right where we left it. The NARRATOR’S voice kicks in.",
        }));

    EXPECT_EQ(read_file("screenplay-tools/Sections.fountain"),
        (Lines {
            // A title page entry there; a title page needs a known key.
            ">CUT TO:",
            "#This is a Section",
            // A heading there; a heading needs a blank line after it.
            "!INT. PALACE HALLWAY - NIGHT\nYou can nest Sections by adding more # characters.",
            ".INT. PALACE BALLROOM #1a#",
            "#Act", "##Sequence", "###Scene", "####Insert", "#####Sub-insert", "######Something Really Small",
            "##Another Sequence", "#Another Act", "#ACT I",
            "+Set up the characters and the story.",
            ".EXT. BRICK’S PATIO - DAY",
            "+This scene sets up Brick & Steel’s new life as retirees. Warm sun, cold beer, and absolutely nothing to do.",
            "!A gorgeous day. The sun is shining. But BRICK BRADDOCK, retired police detective, is sitting quietly, "
            "contemplating -- something.",
        }));

    // With no blank line the whole file is title page: unkeyed lines continue the value before them
    // and "Still:" is a key of its own. There, the last two lines are action.
    auto title = read(file_text(corpus / "screenplay-tools/TitlePage.fountain"));
    EXPECT_TRUE(title->blocks.empty());
    EXPECT_EQ(title->title_page.title, "_**BRICK & STEEL**_\n_**FULL RETIRED**_");
    EXPECT_EQ(title->title_page.credit, "Written by");
    EXPECT_EQ(title->title_page.authors, (std::vector<std::string> { "Stu Maschwitz" }));
    EXPECT_EQ(title->title_page.source, "Story by KTM");
    EXPECT_EQ(title->title_page.draft_date, "1/20/2012");
    EXPECT_EQ(title->title_page.contact, "Next Level Productions\n1588 Mission Dr.\nSolvang, CA 93463\nNot a title entry.");
    using Extra = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(title->title_page.extra, (Extra { { "still", "Not a title entry." } }));
}

}
}
