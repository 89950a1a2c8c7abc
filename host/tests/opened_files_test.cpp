/*
 * Follows files handed to the app from disk to the editor. The payload test calls the reading
 * function directly and checks that it gives either encoded contents or a named problem. The page
 * test queues a file before the page has loaded, connects the queue to the page's listening event,
 * and then watches the page's DOM for the opened scene, the Undo button or the notice.
 */
#include "support/host_window.h"

#include "crypto.h"
#include "opened_files.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace quillane::host;
using namespace quillane::host::testing;

namespace {

struct Folder {
    // The random number keeps test runs that share the temporary directory apart. The destructor
    // removes the folder with everything in it, even when an assertion ends the test early.
    std::filesystem::path path = std::filesystem::temp_directory_path() / ("quillane-opened-" + std::to_string(g_random_int()));
    Folder() { std::filesystem::create_directories(path); }
    ~Folder() { std::filesystem::remove_all(path); }

    std::filesystem::path write(std::string const& name, std::string const& text) const
    {
        // The stream is a temporary, so it is closed and its text flushed at the end of this
        // statement, before the caller gets the path.
        std::ofstream(path / name, std::ios::binary) << text;
        return path / name;
    }
};

GObjectPtr<GFile> file_at(std::filesystem::path const& path)
{
    // Creating a GFile does not touch the disk, so a path that doesn't exist works here too, and
    // the failure comes only when the file is read.
    return adopt(g_file_new_for_path(path.c_str()));
}

// Waits until the editor's first scene heading reads `heading`; answers what it reads.
std::string wait_for_first_scene(HostWindow& window, std::string const& heading)
{
    // Dumping the heading as JSON makes it a quoted and escaped JavaScript literal. The loop tries
    // 300 times, 50 ms apart, so about 15 seconds, then returns whatever is there so that a failed
    // comparison shows the actual heading.
    Json shown = window.run(R"JS(
        const want = )JS" + Json(heading).dump() + R"JS(;
        const text = () => document.querySelector('.ProseMirror [data-type=scene_heading]')?.textContent ?? null;
        for (let i = 0; i < 300 && text() !== want; ++i) await new Promise((resolve) => setTimeout(resolve, 50));
        return text();
    )JS");
    return shown.is_string() ? shown.get<std::string>() : "";
}

std::string wait_for_notice(HostWindow& window)
{
    // Takes the first notice it finds, whatever it says, after at most 200 tries of 50 ms, about
    // 10 seconds. Without one the answer is an empty string.
    Json notice = window.run(R"JS(
        for (let i = 0; i < 200 && !document.querySelector('[data-testid=notice-text]'); ++i)
            await new Promise((resolve) => setTimeout(resolve, 50));
        return document.querySelector('[data-testid=notice-text]')?.textContent ?? null;
    )JS");
    return notice.is_string() ? notice.get<std::string>() : "";
}

}

TEST(OpenedFiles, the_host_reads_a_file_or_says_why_the_page_cannot_open_it)
{
    Folder folder;
    auto script = folder.write("Pier.fountain", "INT. PIER - NIGHT\n\nWaves.\n");
    auto large = folder.path / "Huge.fountain";
    // One byte over the limit, the smallest size that must be refused. Resizing sets the length
    // without the test having to write that much text.
    std::filesystem::resize_file(folder.write("Huge.fountain", ""), OpenedFiles::max_bytes + 1);

    Json read = opened_file_payload(file_at(script).get());
    EXPECT_EQ(read.value("name", ""), "Pier.fountain");
    EXPECT_EQ(read.value("data", ""), base64_encode("INT. PIER - NIGHT\n\nWaves.\n"));

    struct Case {
        std::filesystem::path path;
        std::string name;
        char const* problem;
    };
    // A missing file, a folder and an oversized file. Each still carries its name, which the page
    // needs for its message, but no data.
    for (Case const& c : {Case {folder.path / "Gone.fdx", "Gone.fdx", "unreadable"},
             Case {folder.path, folder.path.filename().string(), "unreadable"},
             Case {large, "Huge.fountain", "too-large"}}) {
        Json payload = opened_file_payload(file_at(c.path).get());
        EXPECT_EQ(payload.value("name", ""), c.name);
        EXPECT_EQ(payload.value("problem", ""), c.problem) << c.path;
        EXPECT_FALSE(payload.contains("data")) << c.path;
    }
}

// A file given at start-up waits for the page, then opens as File › Open would, with its Undo; one handed
// over later replaces it; one that can't be read leaves the open script as it was.
TEST(OpenedFiles, the_page_opens_the_files_handed_to_the_app)
{
    Folder folder;
    auto sample = folder.write("Sample.fountain", "INT. LIGHTHOUSE - NIGHT\n\nThe lamp turns.\n\nEXT. CLIFF - DAY\n\nGulls.\n");
    auto other = folder.write("Other.fdx", R"(<?xml version="1.0" encoding="UTF-8"?>
<FinalDraft DocumentType="Script" Template="No" Version="1">
  <Content>
    <Paragraph Type="Scene Heading"><Text>EXT. HARBOUR - DAWN</Text></Paragraph>
    <Paragraph Type="Action"><Text>Boats come in.</Text></Paragraph>
  </Content>
</FinalDraft>
)");

    HostWindow window;
    OpenedFiles opened(window.events());
    // Connected before the page is loaded, so that the page's first listening event reaches the
    // queue that already holds the sample file.
    window.events().on_listen([&](std::string_view event) { opened.page_listens(event); });
    opened.add(file_at(sample).get());
    ASSERT_TRUE(window.wait_for_load());

    EXPECT_EQ(wait_for_first_scene(window, "INT. LIGHTHOUSE - NIGHT"), "INT. LIGHTHOUSE - NIGHT");
    Json undo = window.run(R"JS(
        for (let i = 0; i < 100 && !document.querySelector('[data-testid=toast] button'); ++i)
            await new Promise((resolve) => setTimeout(resolve, 50));
        return document.querySelector('[data-testid=toast] button')?.textContent ?? null;
    )JS");
    EXPECT_EQ(undo, Json("Undo"));

    opened.add(file_at(other).get());
    EXPECT_EQ(wait_for_first_scene(window, "EXT. HARBOUR - DAWN"), "EXT. HARBOUR - DAWN");

    opened.add(file_at(folder.path / "Missing.fountain").get());
    EXPECT_EQ(wait_for_notice(window),
        "Could not open Missing.fountain. If it's a script, try exporting it as PDF, Final Draft or Word.");
    // The notice is already up at this point, so this shows that the failed file left the previous
    // script in place.
    EXPECT_EQ(wait_for_first_scene(window, "EXT. HARBOUR - DAWN"), "EXT. HARBOUR - DAWN");
}
