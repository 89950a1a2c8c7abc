/*
 * Checks where downloads end up and under which names. The first test asks for paths directly and
 * compares them with the expected ones; the second clicks real download links in the page,
 * collects the outcomes the host reports as events, then reads the files back from disk. Both rely
 * on order, because a name already taken decides the number the next one gets.
 */
#include "downloads.h"
#include "support/host_window.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace quillane::host;
using namespace quillane::host::testing;

namespace {

// Reads in binary so that line ends are compared as written. A file that can't be opened gives an
// empty string, which the comparisons below then report as a mismatch.
std::string contents(std::filesystem::path const& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}

TEST(Downloads, names_are_kept_inside_the_folder_and_never_reused)
{
    // The process id keeps runs side by side apart, and removing the folder first clears leftovers
    // that would shift the numbering.
    auto folder = std::filesystem::temp_directory_path() / ("quillane-downloads-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    struct Case {
        char const* suggested;
        char const* expected;
    };
    // The order of the cases matters. The test writes no files itself, so the call must claim each
    // name: the second "Night.fdx" becomes "Night (2).fdx", and ".." takes "download", leaving
    // "download (2)" for the empty name.
    for (Case const& c : {
             Case {"Night.fdx", "Night.fdx"},
             Case {"Night.fdx", "Night (2).fdx"},
             Case {"Night.fdx", "Night (3).fdx"},
             Case {"../../escape.txt", "escape.txt"},
             Case {"C:\\Users\\x\\note.txt", "note.txt"},
             Case {"..", "download"},
             Case {"", "download (2)"},
         }) {
        SCOPED_TRACE(c.suggested);
        EXPECT_EQ(reserve_download_path(folder, c.suggested), folder / c.expected);
    }
    std::filesystem::remove_all(folder);
}

TEST(Downloads, exports_from_the_page_land_in_the_downloads_folder_side_by_side)
{
    HostWindow window;
    ASSERT_TRUE(window.wait_for_load());
    // The app is up, listening for the outcomes too.
    ASSERT_TRUE(spin_until([&] { return window.run("return !!document.querySelector('[data-testid=status-bar]');") == Json(true); }));
    // The second link is clicked only after the first outcome arrived or about four seconds passed
    // (400 waits of 10 ms), so it is clear which file gets the "(2)".
    Json done = window.run(R"JS(
        const host = window.__quillaneHost;
        const seen = [];
        const handler = host.transformCallback((e) => seen.push(e.payload));
        await host.invoke('plugin:event|listen', {event: 'download', handler});
        for (const text of ['first draft\n', 'second draft\n']) {
            const link = document.createElement('a');
            link.href = URL.createObjectURL(new Blob([text], {type: 'text/plain'}));
            link.download = 'Night Shift.fountain';
            document.body.append(link);
            link.click();
            link.remove();
            for (let i = 0; i < 400 && seen.length < (text.startsWith('first') ? 1 : 2); i++)
                await new Promise((resolve) => setTimeout(resolve, 10));
        }
        return seen;
    )JS");
    // Stops the test here if an outcome is missing, before the entries are indexed.
    ASSERT_EQ(done.size(), 2u) << done.dump();
    auto folder = downloads_folder();
    EXPECT_EQ(done[0], Json({{"state", "finished"}, {"path", (folder / "Night Shift.fountain").string()}}));
    EXPECT_EQ(done[1], Json({{"state", "finished"}, {"path", (folder / "Night Shift (2).fountain").string()}}));
    EXPECT_EQ(contents(folder / "Night Shift.fountain"), "first draft\n");
    EXPECT_EQ(contents(folder / "Night Shift (2).fountain"), "second draft\n");
    // The app tells the writer where the second landed, under the name it got.
    EXPECT_TRUE(spin_until([&] {
        return window.run("return document.querySelector('[data-testid=toast-message]')?.textContent ?? null;")
            == Json("Exported \u201cNight Shift (2).fountain\u201d to Downloads.");
    })) << window.run("return document.querySelector('[data-testid=toast-message]')?.textContent ?? null;").dump();
}
