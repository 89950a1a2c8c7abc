#include "formats/fountain_notation.h"
#include "support/fixed_environment.h"
#include "support/zip_builder.h"
#include "zip_package.h"

#include <quillane/door.h>
#include <quillane/formats/import.h>
#include <quillane/formats/import_messages.h>
#include <quillane/project/limits.h>
#include <quillane/project/messages.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace quillane::formats {
namespace {

using testing::bytes_of;
using testing::notation;
using testing::zip_text;

// The elements of the Fountain source every laid-out fixture below prints.
std::vector<std::string> const scene = { ".INT. KITCHEN - NIGHT", "!Rain hammers the window.", "@LENA", "_(quietly)",
    "=We have to go.", "@MARCUS (V.O.)", "=Not yet.", ">CUT TO:" };

class ImportTest : public ::testing::Test {
protected:
    testing::FixedEnvironment environment;
    script::IdMaker ids { environment };

    // Runs the procedure as a face does: fetching pages (none here) and package entries.
    ImportAnswer open(std::string_view name, Bytes const& bytes, script::FormatId format = script::FormatId::Feature)
    {
        ImportAnswer answer = import_script(name, bytes, format, ids);
        std::optional<ZipPackage> package;
        std::vector<SuppliedEntry> supplied;
        while (auto const* need = std::get_if<ImportNeed>(&answer)) {
            if (need->kind == ImportNeed::Kind::PdfPages)
                return import_pdf_pages(name, std::nullopt, format, ids);
            if (need->kind == ImportNeed::Kind::EntryList) {
                package = ZipPackage::open(bytes);
                answer = import_package(name, package ? std::optional(package->names()) : std::nullopt, supplied, format, ids);
                continue;
            }
            for (WantedEntry const& wanted : need->entries)
                supplied.push_back(package->entry(wanted.index, project::max_file_bytes));
            answer = import_package(name, package->names(), supplied, format, ids);
        }
        return answer;
    }

    ImportResult opened(std::string_view name, Bytes const& bytes, script::FormatId format = script::FormatId::Feature)
    {
        ImportAnswer answer = open(name, bytes, format);
        if (auto const* failure = std::get_if<ImportFailure>(&answer)) {
            ADD_FAILURE() << failure->opening(name);
            return {};
        }
        return std::get<ImportResult>(answer);
    }

    std::string refusal(std::string_view name, Bytes const& bytes)
    {
        ImportAnswer answer = open(name, bytes);
        auto const* failure = std::get_if<ImportFailure>(&answer);
        if (!failure)
            return "(opened as " + std::get<ImportResult>(answer).kind + ")";
        return failure->opening(name);
    }
};

Bytes fixture(std::string_view name)
{
    std::ifstream file(std::string(QUILLANE_FIXTURES_DIR) + "/import/" + std::string(name), std::ios::binary);
    std::stringstream buffer;
    buffer << file.rdbuf();
    return bytes_of(buffer.str());
}

TEST(FileExtension, IsTheLastPeriodAndTheLettersAndDigitsEndingTheLowerCasedName)
{
    EXPECT_EQ(file_extension("Draft.DOCX"), ".docx");
    EXPECT_EQ(file_extension("a.b.Fountain"), ".fountain");
    EXPECT_EQ(file_extension("mp3.m4a"), ".m4a");
    EXPECT_EQ(file_extension("notes"), "");
    EXPECT_EQ(file_extension("notes."), "");
    EXPECT_EQ(file_extension("draft.doc~"), "");
    EXPECT_EQ(file_extension("my.script v2"), "");
}

TEST(DecodeText, ReadsByteOrderMarksUtf8AndWindows1252)
{
    auto decode = [](std::string_view raw) { return decode_text(bytes_of(raw)); };
    EXPECT_EQ(decode(std::string_view("\xFF\xFE" "C\0a\0f\0\xE9\0", 10)), "Caf\xC3\xA9");
    EXPECT_EQ(decode(std::string_view("\xFE\xFF\0C\0a\0f\0\xE9", 10)), "Caf\xC3\xA9");
    EXPECT_EQ(decode("\xEF\xBB\xBF" "Caf\xC3\xA9"), "Caf\xC3\xA9");
    // More than three bad sequences: Windows-1252, curly quotes and accents read right.
    EXPECT_EQ(decode("\x93" "Caf\xE9\x94 \x96 na\xEFve"), "\xE2\x80\x9C" "Caf\xC3\xA9\xE2\x80\x9D \xE2\x80\x93 na\xC3\xAFve");
    // Three stay UTF-8 with three replacement characters.
    EXPECT_EQ(decode("a\xE9 b\xE9 c\xE9"), "a\xEF\xBF\xBD b\xEF\xBF\xBD c\xEF\xBF\xBD");
}

TEST(DecodeText, OddUtf16AndLoneSurrogatesGiveReplacementCharacters)
{
    // "A", a lone high surrogate, "B", a joined pair (U+1F600), a lone low surrogate, an odd byte.
    std::string_view raw("\xFF\xFE" "A\0\x00\xD8" "B\0\x3D\xD8\x00\xDE\x00\xDC" "Z", 15);
    EXPECT_EQ(decode_text(bytes_of(raw)), "A\xEF\xBF\xBD" "B\xF0\x9F\x98\x80\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST_F(ImportTest, RefusesBySizeBeforeLookingAtTheBytes)
{
    Bytes limit = bytes_of("INT. HOUSE - DAY\n\nHello.\n");
    limit.resize(project::max_file_bytes, '\n');
    EXPECT_EQ(opened("big.txt", limit).kind, "plain text");
    limit.push_back('a');
    EXPECT_EQ(refusal("big.txt", limit), "Could not open big.txt: That file is too large to be a script.");
}

TEST_F(ImportTest, RefusedExtensionsGiveTheirSentenceEvenForReadableText)
{
    EXPECT_EQ(refusal("Old Draft.doc", bytes_of("INT. HOUSE - DAY\n\nHello.")),
        "Could not open Old Draft.doc: This is an older Word file. Open it in Word or Pages and save it as .docx, then "
        "open that here.");
    EXPECT_EQ(refusal("x.SCW", bytes_of("text")),
        "Could not open x.SCW: Movie Magic Screenwriter files can't be read outside it. In Screenwriter, export as "
        "Final Draft (.fdx) or RTF, then open that here.");
    EXPECT_EQ(refusal("x.gdoc", bytes_of("{}")),
        "Could not open x.gdoc: In Google Docs, choose File > Download > Microsoft Word (.docx), then open that here.");
}

TEST_F(ImportTest, ChoosesTheReaderByTheBytesAndTheExtension)
{
    struct Case {
        std::string_view name;
        std::string_view text;
        std::string_view kind;
        bool inferred;
    };
    std::string fdx = "<?xml version=\"1.0\"?>\n<FinalDraft DocumentType=\"Script\"><Content><Paragraph "
                      "Type=\"Scene Heading\"><Text>INT. HOUSE - DAY</Text></Paragraph></Content></FinalDraft>";
    Case const cases[] = {
        { "a.fountain", "INT. HOUSE - DAY\n\nHello.", "Fountain", false },
        { "a.spmd", "INT. HOUSE - DAY\n\nHello.", "Fountain", false },
        { "a.txt", "INT. HOUSE - DAY\n\nHello.", "plain text", false },
        { "a.txt", "                INT. HOUSE - DAY\n\n                Hello.", "plain text", true },
        { "a.fountain", fdx, "Final Draft", false },
        { "a.txt", " \n{\\rtf1 {\\fonttbl x}INT. HOUSE - DAY\\par}", "RTF", true },
        { "a.xml", "<document type=\"Open Screenplay\"><paragraphs><para><style basestylename=\"Action\"/>"
                   "<text>Hello.</text></para></paragraphs></document>",
            "Open Screenplay Format", false },
        { "a.osf", "<osf><paragraphs><para><text>Hello.</text></para></paragraphs></osf>", "Open Screenplay Format",
            false },
        { "a.html", "<html><body><P CLASS=sceneheading>int. house - day</p></body></html>", "Celtx", false },
    };
    for (Case const& c : cases) {
        ImportResult result = opened(c.name, bytes_of(c.text));
        EXPECT_EQ(result.kind, c.kind) << c.name << ": " << c.text;
        EXPECT_EQ(result.inferred, c.inferred) << c.name;
    }
}

TEST_F(ImportTest, ControlBytesWithoutASignatureAreNotText)
{
    std::string binary("MZ\x90\x00\x03\x00\x00\x00\x04", 9);
    EXPECT_EQ(refusal("tool.exe", bytes_of(binary)),
        "Could not open tool.exe: That file isn't text Quillane can read. Export the script as Final Draft (.fdx), PDF, "
        "Word or Fountain and open that.");
}

TEST_F(ImportTest, EveryResultHasFreshIdsAndPassedTheDocumentReader)
{
    ImportResult first = opened("a.fountain", bytes_of("INT. HOUSE - DAY\n\nHello."));
    ImportResult second = opened("a.fountain", bytes_of("INT. HOUSE - DAY\n\nHello."));
    EXPECT_NE(first.document->id, second.document->id);
    EXPECT_NE(first.document->blocks[0]->id, second.document->blocks[0]->id);
    // A scene number longer than a block may hold is refused with the document reader's sentence.
    EXPECT_EQ(refusal("long.fountain", bytes_of("INT. HOUSE #12345678901234567#\n\nGo.\n")),
        "Could not open long.fountain: Block 1 has a bad cue or scene number");
}

TEST_F(ImportTest, PlainTextInFountainStyleOrLaidOutWithSpaces)
{
    ImportResult flush = opened("scene.txt", fixture("scene.fountain"));
    EXPECT_FALSE(flush.inferred);
    EXPECT_EQ(notation(*flush.document), scene);
    ImportResult laid_out = opened("scene.txt", fixture("scene.txt"));
    EXPECT_TRUE(laid_out.inferred);
    EXPECT_EQ(notation(*laid_out.document), scene);
}

TEST_F(ImportTest, WordAndRtfFixturesGiveTheElementsOfTheirFountainSource)
{
    ImportResult word = opened("scene.docx", fixture("scene.docx"));
    EXPECT_EQ(word.kind, "Word");
    EXPECT_TRUE(word.inferred);
    EXPECT_EQ(notation(*word.document), scene);
    ImportResult rtf = opened("scene.rtf", fixture("scene.rtf"));
    EXPECT_EQ(rtf.kind, "RTF");
    EXPECT_EQ(notation(*rtf.document), scene);
}

TEST_F(ImportTest, FadeInPackageReadsAsTheFinalDraftFileItCameFrom)
{
    auto corpus = [](std::string_view name) {
        std::ifstream file(std::string(QUILLANE_CORPUS_DIR) + "/screenplay-tools/" + std::string(name), std::ios::binary);
        std::stringstream buffer;
        buffer << file.rdbuf();
        return bytes_of(buffer.str());
    };
    ImportResult fade_in = opened("TestFDX-FI.fadein", corpus("TestFDX-FI.fadein"));
    ImportResult fdx = opened("TestFDX-FI.fdx", corpus("TestFDX-FI.fdx"));
    EXPECT_EQ(fade_in.kind, "Fade In");
    EXPECT_FALSE(fade_in.inferred);
    // Fade In numbers scenes as it prints them and stores no number.
    std::vector<std::string> unnumbered = notation(*fdx.document);
    for (std::string& block : unnumbered) {
        if (auto number = block.find(" #"); block.starts_with('.') && number != std::string::npos)
            block.erase(number);
    }
    EXPECT_EQ(notation(*fade_in.document), unnumbered);
    EXPECT_EQ(fade_in.document->title_page.title, fdx.document->title_page.title);
}

TEST_F(ImportTest, PackagesAreChosenByTheirEntriesInDirectoryOrder)
{
    using testing::zip_package;
    std::string fountain = "INT. HOUSE - DAY\n\nHello.";
    // Highland: a Fountain file under __MACOSX is passed over; of two same names the first counts.
    ImportResult highland = opened("a.highland",
        zip_package({ zip_text("__MACOSX/._text.md", "\x00\x05\x16\x07"), zip_text("x/text.markdown", fountain),
            zip_text("x/text.markdown", "EXT. WRONG - NIGHT") }));
    EXPECT_EQ(highland.kind, "Highland");
    EXPECT_EQ(notation(*highland.document), (std::vector<std::string> { ".INT. HOUSE - DAY", "!Hello." }));
    // Entry names are only compared: a name that climbs out of a folder is just a name.
    ImportResult climbing = opened("a.zip", zip_package({ zip_text("../../x.fountain", "\xEF\xBB\xBF" + fountain, 0) }));
    EXPECT_EQ(notation(*climbing.document)[0], ".INT. HOUSE - DAY");
    EXPECT_EQ(opened("a.celtx", zip_package({ zip_text("project.rdf", "<rdf/>"),
                                     zip_text("Script-abc.HTML", "<p class=\"action\">Hello.</p>") }))
                  .kind,
        "Celtx");
    EXPECT_EQ(opened("a.zip", zip_package({ zip_text("Draft.FDX", "<FinalDraft><Content/></FinalDraft>") })).kind,
        "Final Draft");
    EXPECT_EQ(refusal("a.zip", zip_package({ zip_text("readme.txt", "hello") })),
        "Could not open a.zip: That file is a package Quillane doesn't recognise. Export the script as Final Draft "
        "(.fdx), PDF or Word and open that.");
    EXPECT_EQ(refusal("a.zip", bytes_of("PK\x03\x04 not really")),
        "Could not open a.zip: That file looks damaged: it couldn't be unpacked.");
}

TEST_F(ImportTest, HostilePackagesGiveTheirSentence)
{
    using testing::ZipEntry;
    using testing::zip_package;
    std::string const generic = "Could not open x.docx. If it's a script, try exporting it as PDF, Final Draft or Word.";
    // 5 GB of zeros in 5 MB: inflating stops past the size limit.
    ZipEntry bomb { "word/document.xml", testing::zero_bomb(5 * 1024), 8, true };
    bomb.declared_size = 1000;
    EXPECT_EQ(refusal("x.docx", zip_package({ bomb })), "Could not open x.docx: That file is too large to be a script.");
    ZipEntry lying = zip_text("word/document.xml", "<w:document><w:body/></w:document>");
    lying.declared_compressed = 1'000'000;
    EXPECT_EQ(refusal("x.docx", zip_package({ lying })), generic);
    ZipEntry encrypted = zip_text("word/document.xml", "<w:document/>");
    encrypted.flags = 1;
    EXPECT_EQ(refusal("x.docx", zip_package({ encrypted })), generic);
    EXPECT_EQ(refusal("x.docx", zip_package({ zip_text("word/document.xml", "<w:document/>", 12) })), generic);
    std::vector<ZipEntry> many(max_package_entries + 1, zip_text("a.txt", "", 0));
    EXPECT_EQ(refusal("x.zip", zip_package(many)), "Could not open x.zip: That file is too large to be a script.");
    std::string deep;
    for (int i = 0; i < 5'000; ++i)
        deep += "<w:p>";
    EXPECT_EQ(refusal("x.docx", zip_package({ zip_text("word/document.xml", "<w:document><w:body>" + deep) })), generic);
}

// The interface's loop through the door: the core says what to fetch, the face unpacks it.
TEST(ImportOps, AskForTheEntriesThenAnswerWithTheDocumentAndItsNotice)
{
    testing::FixedEnvironment environment;
    Door door(environment);
    Bytes package = fixture("scene.docx");
    auto call = [&](std::string_view op, Json args, Bytes const& bytes) {
        return Json::parse(door.call_bytes(op, args.dump(), bytes).json).at("ok");
    };
    Json first = call("import.script", Json { { "fileName", "scene.docx" } }, package);
    ASSERT_EQ(first.at("needs"), "entryList");
    auto listed = ZipPackage::open(package);
    Json names = listed->names();
    Json second = call("import.package", Json { { "fileName", "scene.docx" }, { "entries", names } }, {});
    ASSERT_EQ(second.at("needs"), "entries");
    Json supplied = Json::array();
    Bytes joined;
    for (Json const& wanted : second.at("entries")) {
        SuppliedEntry entry = listed->entry(wanted.at("index").get<std::size_t>(), project::max_file_bytes);
        supplied.push_back(Json { { "index", entry.index }, { "length", entry.bytes.size() } });
        joined.insert(joined.end(), entry.bytes.begin(), entry.bytes.end());
    }
    Json done = call("import.package",
        Json { { "fileName", "scene.docx" }, { "entries", names }, { "supplied", supplied } }, joined);
    EXPECT_EQ(done.at("result").at("kind"), "Word");
    EXPECT_EQ(done.at("result").at("scenes"), 1);
    EXPECT_EQ(done.at("result").at("notice"),
        "Opened scene.docx (Word, 1 scene). Elements were read from the page layout, so give it a quick look. Undo "
        "puts back what you had.");
    Json refused = call("import.script", Json { { "fileName", "a.pages" } }, Bytes { 'x' });
    EXPECT_EQ(refused.at("failure").at("read"),
        "Could not read a.pages: Pages files can't be read outside Pages. In Pages, choose File > Export To > Word, "
        "then open the .docx here.");
}

TEST(ImportMessages, NoticeAndProgressTexts)
{
    using namespace import_messages;
    EXPECT_EQ(opened("a.docx", "Word", 1, true),
        "Opened a.docx (Word, 1 scene). Elements were read from the page layout, so give it a quick look. Undo puts "
        "back what you had.");
    EXPECT_EQ(opened(std::string(70, 'n'), "Fountain", 12, false),
        "Opened " + std::string(60, 'n') + " (Fountain, 12 scenes). Undo puts back what you had.");
    EXPECT_EQ(reading(std::string(90, 'n')), "Reading " + std::string(80, 'n') + "\xE2\x80\xA6");
}

}
}
