// File > Compare Drafts > "With {date}" in the real window: the versions the store keeps offered newest
// first (at most 15), one compared with the open draft in the compare view, a damaged one refused.
#include "support/app_page.h"
#include "support/native_menu.h"
#include "support/store_fixture.h"

#include "project_versions.h"

#include <gtest/gtest.h>

using namespace quillane::host;
using namespace quillane::host::testing;

namespace {

std::string project_of(Json const& document)
{
    return Json({{"app", "quillane"}, {"version", 1}, {"document", document}}).dump();
}

// The open draft with its last scene swapped for one in other words: that scene is new in the open
// draft, the swapped-in one cut, every other the same.
Json with_last_scene_swapped(Json document)
{
    auto& blocks = document["blocks"];
    std::size_t last = blocks.size();
    for (std::size_t i = 0; i < blocks.size(); ++i)
        if (blocks[i]["type"] == "scene_heading")
            last = i;
    blocks.erase(blocks.begin() + static_cast<std::ptrdiff_t>(std::min(last, blocks.size())), blocks.end());
    blocks.push_back({{"id", "gone_heading"}, {"type", "scene_heading"}, {"text", "EXT. LIGHTHOUSE GALLERY - DUSK"}});
    blocks.push_back({{"id", "gone_action"}, {"type", "action"},
        {"text", "Gulls wheel above the lamp while foghorns moan across a grey harbour."}});
    return document;
}

GtkWidget* compare_drafts(HostWindow& window)
{
    return submenu_of(submenu_of(window.menu_bar.widget(), "File"), "Compare Drafts");
}

Json notice(HostWindow& window)
{
    return window.run("return document.querySelector('[data-testid=notice-text]')?.textContent ?? null;");
}

class CompareVersionsMenu : public StoreTest {};

constexpr std::int64_t first_stamp = 1'772'355'600'000; // 2026-03-01 09:00 UTC
constexpr std::int64_t hour = 3'600'000;
constexpr int kept = 18;

}

TEST_F(CompareVersionsMenu, offers_the_newest_fifteen_versions_and_compares_one_with_the_open_draft)
{
    // The versions are written once the open draft is known; the menu asks the host when it is built,
    // so they are placed before the window's page lists them through a second window.
    std::string sample;
    {
        HostWindow first;
        ASSERT_TRUE(first.wait_for_load());
        ASSERT_EQ(wait_for_title(first, "The Last Round"), "The Last Round");
        sample = first.run("return JSON.stringify(window.__quillaneWorkspace.core.call('document.get', {}).document);")
                     .get<std::string>();
    }
    Json now = Json::parse(sample);
    std::size_t scenes = 0;
    for (auto const& block : now["blocks"])
        scenes += block["type"] == "scene_heading";
    ASSERT_GE(scenes, 1u);

    auto versions = projects() / "backups";
    std::string earlier = project_of(with_last_scene_swapped(now));
    for (int i = 0; i < kept - 2; ++i)
        write_file(versions / version_file_name("The Last Round", first_stamp + i * hour), earlier);
    // The two newest are damaged: one whose sealed bytes were changed, one that isn't a project at all.
    std::string sealed = seal_project_file(key(), earlier);
    sealed[40] = static_cast<char>(sealed[40] ^ 0x5a);
    write_file(versions / version_file_name("The Last Round", first_stamp + (kept - 2) * hour), "{\"app\": \"quill");
    write_file(versions / version_file_name("The Last Round", first_stamp + (kept - 1) * hour), sealed);

    HostWindow window;
    ASSERT_TRUE(window.wait_for_load());
    ASSERT_EQ(wait_for_title(window, "The Last Round"), "The Last Round");

    GtkWidget* menu = nullptr;
    ASSERT_TRUE(spin_until([&] {
        menu = compare_drafts(window);
        return menu_labels(menu).size() == 16;
    })) << "Compare Drafts never listed fifteen versions after \"With a File…\"";
    auto listed = menu_labels(menu);
    EXPECT_EQ(listed[0], "With a File…");
    // Newest first, in the page's own local time, the three oldest left out.
    Json expected = window.run(R"JS(
        const label = (stamp) => 'With ' + new Date(stamp).toLocaleString(undefined, { dateStyle: 'medium', timeStyle: 'short' });
        return Array.from({ length: 15 }, (_, i) => label()JS"
        + std::to_string(first_stamp) + " + (" + std::to_string(kept - 1) + " - i) * " + std::to_string(hour) + R"JS());
    )JS");
    EXPECT_EQ(Json(std::vector<std::string>(listed.begin() + 1, listed.end())), expected);

    gtk_menu_item_activate(GTK_MENU_ITEM(item_labelled(menu, listed[3])));
    Json counts;
    ASSERT_TRUE(spin_until([&] {
        counts = window.run("return [...document.querySelectorAll('[data-testid=compare-counts] > span')].map((s) => s.textContent);");
        return counts.is_array() && !counts.empty();
    })) << "the compare view never opened";
    Json shown_counts = Json::array({"0 rewritten", "1 new", "1 cut", window.run(
        "return new Intl.NumberFormat().format(" + std::to_string(scenes - 1) + ") + ' the same';")});
    EXPECT_EQ(Json(std::vector<Json>(counts.begin(), counts.begin() + 4)), shown_counts);
    EXPECT_EQ(window.run("return document.querySelector('.compare__drafts')?.textContent ?? null;"),
        Json("From the version from " + listed[3].substr(5) + " to this draft"));
    EXPECT_EQ(window.run("return [...document.querySelectorAll('[data-testid=compare-scene] .compare__kind')].map((k) => k.textContent).join('|');"),
        Json("New|Cut"));

    for (int newest : {1, 2}) {
        window.run("document.querySelector('[data-testid=compare-view] button[aria-label=Close]')?.click(); return null;");
        ASSERT_TRUE(spin_until([&] { return window.run("return !document.querySelector('[data-testid=compare-view]');") == Json(true); }));
        gtk_menu_item_activate(GTK_MENU_ITEM(item_labelled(compare_drafts(window), listed[newest])));
        EXPECT_TRUE(spin_until([&] { return notice(window) == Json("That earlier version couldn't be opened."); }))
            << listed[newest] << " was not refused";
        EXPECT_EQ(window.run("return !document.querySelector('[data-testid=compare-view]');"), Json(true));
        window.run("document.querySelector('.notice-bar__dismiss')?.click(); return null;");
        ASSERT_TRUE(spin_until([&] { return notice(window).is_null(); }));
    }
}
