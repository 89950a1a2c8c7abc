// A real PDF reader's view of what the writer makes: poppler's pdfinfo and pdftotext must read the
// file without a complaint and find its information and text. Skipped where poppler-utils is missing.

#include "support/fixed_environment.h"

#include <quillane/pdf/document.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

#include <unistd.h>

namespace quillane::pdf {
namespace {

// The status is what pclose returns, a wait status and not a plain exit code; 0 means a normal
// exit with code 0, and -1 that the command could not be started or waited for.
struct Command {
    int status;
    std::string output;
};

Command run(std::string const& command)
{
    Command result { -1, {} };
    // Sends the error stream into the same pipe, so that complaints from the poppler tools end up
    // in `output`, where the tests look for "Error".
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return result;
    char buffer[4096];
    // Reads until fread returns 0, so the command is not left blocked on a full pipe when pclose
    // waits for it.
    while (std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe))
        result.output.append(buffer, read);
    result.status = pclose(pipe);
    return result;
}

TEST(ReaderCheckTest, poppler_reads_information_and_text)
{
    if (run("command -v pdftotext && command -v pdfinfo").status != 0)
        GTEST_SKIP() << "poppler-utils is not installed";

    quillane::testing::FixedEnvironment environment;
    Document document;
    document.set_info({ .title = "Caf\xC3\xA9 Noir", .author = "J. Smith", .subject = "A test", .creator = "Quillane", .producer = "Quillane" });
    Page& page = document.add_page();
    page.draw_text("FADE IN:", { 108, 711.6 }, { .font = StandardFont::Courier });
    // The literals are split because a hex escape takes every hex digit that follows: "\x9C"
    // joined to "Caf" would swallow the C, the a and the f. The same goes for "\xAC" and the 3.
    page.draw_text("\xE2\x80\x9C" "Caf\xC3\xA9 au lait\xE2\x80\x9D costs \xE2\x82\xAC" "3 (\xCE\xA9)", { 108, 687.6 }, { .font = StandardFont::TimesRoman });
    page.draw_text("AVATAR", { 108, 663.6 }, { .font = StandardFont::HelveticaBold, .kerning = Kerning::Yes });
    // This text, the rectangle and the picture are not looked for in the output below; they are
    // here so that poppler has to parse opacity, rotation, fills and images without an error.
    page.draw_text("DRAFT", { 200, 300 }, { .font = StandardFont::HelveticaBold, .size = 48, .colour = Colour::grey(0.6), .opacity = 0.25, .rotation_degrees = 52.3 });
    page.draw_rectangle({ 100.8, 400, 446.4, 24 }, { .fill = white, .stroke = Colour::grey(0.45), .stroke_width = 0.8, .fill_opacity = 0.55 });
    std::uint8_t const grey_pixels[] = { 0, 128, 255, 64 };
    page.draw_image(document.add_image(std::get<Image>(Image::from_pixels(2, 2, PixelFormat::Grey, grey_pixels))), { 72, 72, 40, 40 });
    document.add_page(us_letter_landscape).draw_text("Page two", { 40, 572 });
    Bytes const bytes = document.to_bytes(environment);

    // The process id keeps test runs at the same time from overwriting each other's file.
    auto const path = std::filesystem::temp_directory_path() / ("quillane-reader-check-" + std::to_string(::getpid()) + ".pdf");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // pdfinfo opens the file.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<char const*>(bytes.data()), std::streamsize(bytes.size()));

    Command const info = run("pdfinfo -isodates '" + path.string() + "'");
    EXPECT_EQ(info.status, 0);
    EXPECT_EQ(info.output.find("Error"), std::string::npos) << info.output;
    // pdfinfo pads its labels to the longest one, which differs between versions.
    char const* const fields[] = { "Title: +Caf\xC3\xA9 Noir\n", "Author: +J\\. Smith\n", "Creator: +Quillane\n",
        "Producer: +Quillane\n", "CreationDate: +2026-01-01T00:00:00Z\n", "Pages: +2\n", "Page size: +612 x 792 pts \\(letter\\)" };
    for (char const* field : fields)
        EXPECT_TRUE(std::regex_search(info.output, std::regex(field))) << field << " in\n" << info.output;

    // The final "-" sends the text to standard output, which is where run() collects it.
    Command const text = run("pdftotext -layout '" + path.string() + "' -");
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(text.output.find("Error"), std::string::npos) << text.output;
    EXPECT_NE(text.output.find("FADE IN:"), std::string::npos) << text.output;
    // The omega drawn above is expected back as "?", while the curly quotes, the accent and the
    // euro sign must survive.
    EXPECT_NE(text.output.find("\xE2\x80\x9C" "Caf\xC3\xA9 au lait\xE2\x80\x9D costs \xE2\x82\xAC" "3 (?)"), std::string::npos) << text.output;
    EXPECT_NE(text.output.find("AVATAR"), std::string::npos) << text.output;
    EXPECT_NE(text.output.find("Page two"), std::string::npos) << text.output;
    // The checks above are EXPECTs, which do not leave the test, so the file is removed even when
    // one of them fails.
    std::filesystem::remove(path);
}

}
}
