#include "support/host_window.h"
#include "support/store_fixture.h"
#include "support/x_keyboard.h"

#include "backups.h"

#include <gtk/gtk.h>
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

// Starts choose_backup_folder from the page, and waits for the chooser to hold the keyboard.
GtkWindow* open_chooser(HostWindow& window)
{
    window.run("window.__choice = window.__quillaneHost.invoke('choose_backup_folder', {})"
               ".then((ok) => ({ok}), (error) => ({error: String(error)})); return null;");
    GtkWindow* chooser = nullptr;
    spin_until([&] { return (chooser = shown_chooser()) != nullptr; });
    if (chooser && !focus_window(chooser))
        return nullptr;
    return chooser;
}

using BackupChooser = StoreTest;

}

TEST_F(BackupChooser, the_real_chooser_records_a_folder_typed_in_its_location_and_holds_up_no_other_command)
{
    // Typed key by key: lower case, as the test keyboard types.
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("quillane backups " + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    struct Remove {
        std::filesystem::path folder;
        ~Remove() { std::filesystem::remove_all(folder); }
    } remove {folder};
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

    // The location field takes a typed path; Enter chooses that folder. The field looks the folder up
    // while it is typed, and Enter before the lookup is done is taken for the completion: Enter again.
    ASSERT_TRUE(open_chooser(window)) << "the chooser did not open again";
    press_keys("<Control>l");
    type_text(folder.string());
    ASSERT_TRUE(spin_until([] {
        if (!shown_chooser())
            return true;
        press_keys("Return");
        spin_for(300);
        return !shown_chooser();
    })) << "Enter did not choose the typed folder";
    Json choice = window.run("return await window.__choice;");
    EXPECT_EQ(choice, Json({{"ok", folder.string()}}));
    EXPECT_EQ(window.invoke("backup_folder", Json::object()), Json({{"ok", folder.string()}}));
}
