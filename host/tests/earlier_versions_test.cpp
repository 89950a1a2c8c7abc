// File > Earlier Versions in the real window: the versions the store keeps, listed in the native menu
// newest first, one restored as a single step that one Undo takes back.
#include "support/app_page.h"
#include "support/native_menu.h"
#include "support/store_fixture.h"

#include "project_versions.h"

#include <gtest/gtest.h>

using namespace quillane::host;
using namespace quillane::host::testing;

namespace {

// A project as the interface writes it, with one scene of `action`, plain as a file from before encryption.
std::string project_with(std::string const& action)
{
    Json document = {{"id", "doc_v"}, {"format", "feature"}, {"titlePage", {{"title", "The Last Round"}}},
        {"blocks", Json::array({{{"id", "b1"}, {"type", "action"}, {"text", action}}})}};
    return Json({{"app", "quillane"}, {"version", 1}, {"document", document}}).dump();
}

Json shown_action(HostWindow& window)
{
    return window.run("return [...document.querySelectorAll('.script-page > p')].map((p) => p.textContent).join('|');");
}

class EarlierVersionsMenu : public StoreTest {};

}

TEST_F(EarlierVersionsMenu, lists_the_stores_versions_newest_first_and_restores_one_as_one_undoable_step)
{
    // 2026-03-01 09:00 and 10:00 UTC, kept before the window opens.
    auto versions = projects() / "backups";
    write_file(versions / version_file_name("The Last Round", 1'772'355'600'000), project_with("The older draft."));
    write_file(versions / version_file_name("The Last Round", 1'772'359'200'000), project_with("The newer draft."));
    write_file(versions / "The Last Round.draft.quillane", project_with("No time in its name."));

    HostWindow window;
    ASSERT_TRUE(window.wait_for_load());
    ASSERT_EQ(wait_for_title(window, "The Last Round"), "The Last Round");
    Json before;
    ASSERT_TRUE(spin_until([&] { return (before = shown_action(window)) != Json(""); })) << "the script never showed";

    GtkWidget* earlier = nullptr;
    ASSERT_TRUE(spin_until([&] {
        earlier = submenu_of(submenu_of(window.menu_bar.widget(), "File"), "Earlier Versions");
        return menu_labels(earlier).size() == 2;
    })) << "File > Earlier Versions never listed the two versions";
    auto listed = menu_labels(earlier);
    // The page's own local time, as the menu shows it: newest first.
    Json expected = window.run(R"JS(
        const label = (stamp) => new Date(stamp).toLocaleString(undefined, { dateStyle: 'medium', timeStyle: 'short' });
        return [label(1772359200000), label(1772355600000)];
    )JS");
    EXPECT_EQ(Json(listed), expected);

    gtk_menu_item_activate(GTK_MENU_ITEM(item_labelled(earlier, listed[0])));
    EXPECT_TRUE(spin_until([&] { return shown_action(window) == Json("The newer draft."); })) << "the version was not restored";
    EXPECT_EQ(window.run("return document.querySelector('[data-testid=\"toast-message\"]')?.textContent ?? null;"),
        Json("Restored the version from " + listed[0] + "."));

    GtkWidget* undo = item_labelled(submenu_of(window.menu_bar.widget(), "Edit"), "Undo");
    ASSERT_NE(undo, nullptr);
    ASSERT_TRUE(spin_until([&] { return gtk_widget_get_sensitive(undo); }));
    gtk_menu_item_activate(GTK_MENU_ITEM(undo));
    EXPECT_TRUE(spin_until([&] { return shown_action(window) == before; })) << "one Undo did not bring the script back";
}
