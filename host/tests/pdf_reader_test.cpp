// Reading a script from a PDF inside the desktop window: pdf.js in its own module worker and the OCR
// engine, both served from the app's own scheme under its content policy, as in the browser.
#include "support/host_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace quillane::host;
using namespace quillane::host::testing;

namespace {

// The fixtures are found from the assets folder: parent_path() drops its last component, so
// /x/dist leads to /x/e2e/fixtures/harbour.pdf. A slash at the end of the setting would make it
// drop only the empty last part.
std::filesystem::path fixture(char const* name)
{
    return std::filesystem::path(QUILLANE_ASSETS_DIR).parent_path() / "e2e" / "fixtures" / name;
}

// A file that cannot be opened gives an empty string and no failure here, so a missing fixture
// shows only in the checks made on the read.
std::string bytes_of(std::filesystem::path const& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// One window serves the whole suite, so the page and its globals pass from one test to the next.
class PdfReader : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        window = new HostWindow();
        ASSERT_TRUE(window->wait_for_load());
    }
    static void TearDownTestSuite()
    {
        delete window;
        window = nullptr;
    }

    // Starts the read and polls for its end: OCR may take longer than one script call may wait.
    static Json read(char const* name)
    {
        Json bytes = Json::array();
        // The unsigned type keeps each byte between 0 and 255: 0xE2 goes into the script as 226.
        for (unsigned char c : bytes_of(fixture(name)))
            bytes.push_back(c);
        // Clearing window.__pdfRead first keeps an earlier result from being taken for this one.
        // The script returns at once; its promise chain looks for the reader every 50 ms and at
        // the end stores either the result or an error object. The C++ literals are cut inside the
        // call's parentheses, where the name and the bytes go in.
        window->run(R"JS(
            window.__pdfRead = null;
            const started = performance.now();
            const progress = [];
            const done = (result) => { window.__pdfRead = { result, progress, ms: performance.now() - started }; };
            const wait = () => window.__quillaneReadPdf ? Promise.resolve() : new Promise((r) => setTimeout(r, 50)).then(wait);
            wait().then(() => window.__quillaneReadPdf()JS"
            + Json(name).dump() + ", new Uint8Array(" + bytes.dump() + R"JS(), 'feature',
                (index, count) => progress.push([index, count])))
              .then(done, (error) => done({ error: String(error) }));
            return null;)JS");
        Json read;
        // Null means unfinished. After 180 seconds the null is returned as it is, and an
        // is_object() check fails on it.
        spin_until([&] {
            read = window->run("return window.__pdfRead;");
            return !read.is_null();
        }, 180000);
        return read;
    }

    static std::vector<std::string> kinds_with_text(Json const& document, std::string const& type)
    {
        std::vector<std::string> texts;
        for (Json const& block : document["blocks"])
            if (block["type"] == type)
                texts.push_back(block["text"].get<std::string>());
        return texts;
    }

    static inline HostWindow* window = nullptr;
};

}

TEST_F(PdfReader, reads_a_text_pdf_through_its_module_worker)
{
    Json read = PdfReader::read("harbour.pdf");
    ASSERT_TRUE(read.is_object());
    ASSERT_TRUE(read["result"].contains("document")) << read["result"].dump();
    Json const& document = read["result"]["document"];
    EXPECT_FALSE(kinds_with_text(document, "scene_heading").empty());
    EXPECT_FALSE(kinds_with_text(document, "character").empty());
    EXPECT_TRUE(read["progress"].empty()) << "a text PDF needs no OCR";
    // A second read in the same page shows whether the first left the reader usable.
    Json again = PdfReader::read("harbour.pdf");
    ASSERT_TRUE(again["result"].contains("document"));
    EXPECT_EQ(kinds_with_text(again["result"]["document"], "dialogue"), kinds_with_text(document, "dialogue"));
    std::cout << "text PDF read in the window in " << read["ms"].get<double>() << " ms, again in "
              << again["ms"].get<double>() << " ms\n";
}

TEST_F(PdfReader, reads_a_scanned_page_by_ocr_with_progress)
{
    Json read = PdfReader::read("harbour-scan.pdf");
    ASSERT_TRUE(read.is_object());
    ASSERT_TRUE(read["result"].contains("document")) << read["result"].dump();
    Json const& document = read["result"]["document"];
    auto headings = kinds_with_text(document, "scene_heading");
    ASSERT_FALSE(headings.empty());
    EXPECT_NE(headings.front().find("INT."), std::string::npos) << headings.front();
    EXPECT_FALSE(kinds_with_text(document, "character").empty());
    // The callback gets (index, count), so a single page reports 0 of 1 and then 1 of 1.
    EXPECT_EQ(read["progress"], Json::parse("[[0,1],[1,1]]"));
    std::cout << "one scanned page read in the window in " << read["ms"].get<double>() << " ms\n";
}

TEST_F(PdfReader, a_cut_off_pdf_gets_a_sentence_not_a_hang)
{
    std::string bytes = bytes_of(fixture("harbour.pdf"));
    Json half = Json::array();
    for (size_t i = 0; i < bytes.size() / 2; ++i)
        half.push_back(static_cast<unsigned char>(bytes[i]));
    // A rejected promise comes back under "thrown", so the test passes only if the reader itself
    // resolves with an error.
    Json result = window->run("try { return await window.__quillaneReadPdf('cut.pdf', new Uint8Array(" + half.dump()
        + "), 'feature'); } catch (error) { return { thrown: String(error) }; }");
    ASSERT_TRUE(result.is_object());
    EXPECT_TRUE(result.contains("error")) << result.dump();
}
