#include "support/app_page.h"
#include "support/native_menu.h"
#include "support/store_fixture.h"
#include "support/x_keyboard.h"

#include "backups.h"

#include <gtk/gtk.h>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

using namespace quillane::host;
using namespace quillane::host::testing;

namespace {

// The folder chooser while it is on the screen, or null.
GtkWindow* shown_chooser()
{
    GtkWindow* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item; item = item->next) {
        auto* window = GTK_WINDOW(item->data);
        if (GTK_IS_FILE_CHOOSER_DIALOG(window) && gtk_widget_get_mapped(GTK_WIDGET(window))
            && g_strcmp0(gtk_window_get_title(window), backup_folder_title) == 0)
            found = window;
    }
    g_list_free(windows);
    return found;
}

// Runs `start` in the page, which opens the chooser, and waits for the chooser to hold the keyboard.
GtkWindow* open_chooser(HostWindow& window,
    std::string const& start = "window.__choice = window.__quillaneHost.invoke('choose_backup_folder', {})"
                               ".then((ok) => ({ok}), (error) => ({error: String(error)})); return null;")
{
    window.run(start);
    GtkWindow* chooser = nullptr;
    spin_until([&] { return (chooser = shown_chooser()) != nullptr; });
    if (chooser && !focus_window(chooser))
        return nullptr;
    return chooser;
}

// Types `folder` into the open chooser's location field and chooses it. The field looks the folder up
// while it is typed, and Enter before the lookup is done is taken for the completion: Enter again.
::testing::AssertionResult choose_typed(std::filesystem::path const& folder)
{
    press_keys("<Control>l");
    type_text(folder.string());
    bool closed = spin_until([] {
        if (!shown_chooser())
            return true;
        press_keys("Return");
        spin_for(300);
        return !shown_chooser();
    });
    return closed ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "Enter did not choose the typed folder";
}

// A folder of its own in /tmp, named in lower case: typed key by key, as the test keyboard types.
struct TypedFolder {
    std::filesystem::path path = std::filesystem::temp_directory_path() / ("quillane backups " + std::to_string(getpid()));
    TypedFolder() { std::filesystem::create_directories(path); }
    ~TypedFolder() { std::filesystem::remove_all(path); }
};

using BackupChooser = StoreTest;

}

TEST_F(BackupChooser, the_real_chooser_records_a_folder_typed_in_its_location_and_holds_up_no_other_command)
{
    TypedFolder typed;
    auto const& folder = typed.path;
    HostWindow window;
    ASSERT_TRUE(window.wait_for_load());

    // Escape cancels: null, and nothing is recorded.
    ASSERT_TRUE(open_chooser(window)) << "the chooser did not open with the keyboard";
    // While it waits for the writer, other commands answer.
    EXPECT_EQ(window.invoke("backup_folder", Json::object()), Json({{"ok", nullptr}}));
    EXPECT_EQ(window.invoke("list_backups", {{"name", "Pilot"}}), Json({{"ok", Json::array()}}));
    press_keys("Escape");
    ASSERT_TRUE(spin_until([] { return !shown_chooser(); })) << "Escape did not close the chooser";
    EXPECT_EQ(window.run("return await window.__choice;"), Json({{"ok", nullptr}}));

    ASSERT_TRUE(open_chooser(window)) << "the chooser did not open again";
    ASSERT_TRUE(choose_typed(folder));
    Json choice = window.run("return await window.__choice;");
    EXPECT_EQ(choice, Json({{"ok", folder.string()}}));
    EXPECT_EQ(window.invoke("backup_folder", Json::object()), Json({{"ok", folder.string()}}));
}

namespace {

Json panel(HostWindow& window)
{
    return window.run(R"JS(
        const panel = document.querySelector('[data-testid=backups-panel]');
        if (!panel) return null;
        return {folder: panel.querySelector('[data-testid=backup-folder]')?.textContent ?? null,
                status: panel.querySelector('[data-testid=backup-status]')?.textContent ?? null,
                now: panel.querySelector('[data-testid=back-up-now]')?.textContent ?? null};
    )JS");
}

bool click_button(HostWindow& window, std::string const& text)
{
    return window.run("const button = [...document.querySelectorAll('[data-testid=backups-panel] button')].find((b) => b.textContent === "
               + Json(text).dump() + "); if (!button || button.disabled) return false; button.click(); return true;")
        == Json(true);
}

int run(std::string const& command)
{
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}

// Choosing a folder in the panel, Back up now, the drive taken away and brought back: the files are
// the core's writers' and read back with the tools of the trade.
TEST_F(BackupChooser, the_panel_backs_up_into_the_chosen_folder_and_resumes_when_the_drive_is_back)
{
    TypedFolder typed;
    auto const& folder = typed.path;
    HostWindow window;
    ASSERT_TRUE(window.wait_for_load());
    ASSERT_EQ(wait_for_title(window, "The Last Round"), "The Last Round");
    GtkWidget* backups = nullptr;
    ASSERT_TRUE(spin_until([&] { return (backups = item_labelled(submenu_of(window.menu_bar.widget(), "File"), "Backups…")); }));
    gtk_menu_item_activate(GTK_MENU_ITEM(backups));
    ASSERT_TRUE(spin_until([&] { return panel(window).is_object(); })) << "File > Backups… did not open the panel";
    EXPECT_EQ(panel(window)["now"], "Back up now");

    ASSERT_TRUE(open_chooser(window, "[...document.querySelectorAll('[data-testid=backups-panel] button')]"
                                     ".find((b) => b.textContent === 'Choose a folder…').click(); return null;"));
    ASSERT_TRUE(choose_typed(folder));
    std::string date = window.run("const d = new Date(); const p = (n) => String(n).padStart(2, '0');"
                                  "return `${d.getFullYear()}-${p(d.getMonth() + 1)}-${p(d.getDate())}`;")
                           .get<std::string>();
    auto pdf = folder / ("The Last Round " + date + ".pdf");
    auto project = folder / ("The Last Round " + date + ".quillane");
    // A chosen folder is backed up into at once.
    ASSERT_TRUE(spin_until([&] { return std::filesystem::exists(project); })) << "no backup after choosing the folder";
    std::filesystem::remove(pdf);
    std::filesystem::remove(project);

    ASSERT_TRUE(spin_until([&] { return click_button(window, "Back up now"); }));
    ASSERT_TRUE(spin_until([&] { return std::filesystem::exists(pdf) && std::filesystem::exists(project); }))
        << "Back up now wrote nothing: " << panel(window).dump();
    EXPECT_TRUE(panel(window)["status"].get<std::string>().starts_with("Last backup "));
    EXPECT_EQ(run("qpdf --check '" + pdf.string() + "' >/dev/null"), 0);
    auto converted = root / "converted.fountain";
    EXPECT_EQ(run(std::string(QUILLANE_BIN_DIR) + "/quillane convert '" + project.string() + "' '" + converted.string() + "'"), 0);
    EXPECT_TRUE(std::filesystem::exists(converted));
    EXPECT_FALSE(std::filesystem::exists(folder / ("The Last Round " + date + ".fountain"))) << "a format not chosen was written";

    // The drive goes away.
    auto away = folder.string() + " away";
    std::filesystem::rename(folder, away);
    ASSERT_TRUE(click_button(window, "Back up now"));
    EXPECT_TRUE(spin_until([&] {
        return panel(window)["status"] == "The backup folder isn't available. Is the drive connected?";
    })) << panel(window).dump();

    // Back again, and an hour on: the next tick backs up (a change of settings ticks at once).
    std::filesystem::rename(away, folder);
    std::filesystem::remove(pdf);
    std::filesystem::remove(project);
    window.run(R"JS(
        const real = Date.now.bind(Date);
        Date.now = () => real() + 3600000;
        const select = document.querySelector('[data-testid=backups-panel] select');
        Object.getOwnPropertyDescriptor(HTMLSelectElement.prototype, 'value').set.call(select, '60');
        select.dispatchEvent(new Event('change', { bubbles: true }));
        return null;
    )JS");
    EXPECT_TRUE(spin_until([&] { return std::filesystem::exists(pdf) && std::filesystem::exists(project); }))
        << "the backup did not resume: " << panel(window).dump();
    EXPECT_TRUE(spin_until([&] { return panel(window)["status"].get<std::string>().starts_with("Last backup "); }));
}
