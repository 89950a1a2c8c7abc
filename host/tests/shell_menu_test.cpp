/*
 * Drives the native GTK menu bar and checks that the web page answers. The page sends its menus
 * after it has loaded, so each test first polls until the bar holds them, then walks down the
 * submenus by label and activates an item. The effect reaches the page asynchronously, so it is
 * polled for as well, through scripts run in the window.
 */
#include "support/host_window.h"

#include <gtest/gtest.h>

using namespace quillane::host;
using namespace quillane::host::testing;

namespace {

// The list from GTK belongs to the caller and is freed here, but the widgets in it still belong to
// their container. The returned pointers hold only as long as the menu is not rebuilt.
std::vector<GtkWidget*> children(GtkWidget* shell)
{
    std::vector<GtkWidget*> out;
    GList* list = gtk_container_get_children(GTK_CONTAINER(shell));
    for (GList* node = list; node; node = node->next)
        out.push_back(GTK_WIDGET(node->data));
    g_list_free(list);
    return out;
}

std::vector<std::string> top_labels(GtkWidget* bar)
{
    std::vector<std::string> labels;
    for (GtkWidget* child : children(bar)) {
        char const* label = gtk_menu_item_get_label(GTK_MENU_ITEM(child));
        labels.push_back(label ? label : "");
    }
    return labels;
}

// Returns the first item whose label matches exactly, or null. Separators are menu items too but
// have no text to match, and a null label must be ruled out before it is compared with a
// std::string.
GtkWidget* child_labelled(GtkWidget* shell, std::string const& label)
{
    for (GtkWidget* child : children(shell)) {
        if (GTK_IS_SEPARATOR_MENU_ITEM(child))
            continue;
        char const* text = gtk_menu_item_get_label(GTK_MENU_ITEM(child));
        if (text && label == text)
            return child;
    }
    return nullptr;
}

}

// The real interface, embedded as the app ships it, describes its menus to the native bar.
TEST(ShellMenu, the_interface_sends_its_menus_to_the_native_bar_and_follows_their_choices)
{
    HostWindow window;
    ASSERT_TRUE(window.wait_for_load());
    std::vector<std::string> const expected {"File", "Edit", "Format", "View", "Script", "Revisions", "Production", "Help"};
    // The widget is tested first because the bar may not exist yet. Comparing whole vectors checks
    // the order of the menus as well as their names.
    ASSERT_TRUE(spin_until([&] { return window.menu_bar.widget() && top_labels(window.menu_bar.widget()) == expected; }))
        << "the page never set the menus";

    // Inside the host the page draws no menus of its own.
    EXPECT_EQ(window.run("return document.querySelector('[data-testid=\"menu-bar\"]') === null;"), Json(true));

    GtkWidget* help = gtk_menu_item_get_submenu(GTK_MENU_ITEM(child_labelled(window.menu_bar.widget(), "Help")));
    ASSERT_NE(help, nullptr);
    GtkWidget* shortcuts = child_labelled(help, "Keyboard Shortcuts");
    ASSERT_NE(shortcuts, nullptr);
    // Activating the item emits the signal that a user's choice would, without opening the menu on
    // screen.
    gtk_menu_item_activate(GTK_MENU_ITEM(shortcuts));
    EXPECT_TRUE(spin_until([&] {
        return window.run("return document.querySelector('[data-testid=\"shortcuts-sheet\"]') !== null;") == Json(true);
    })) << "choosing Help > Keyboard Shortcuts did not reach the page";
}

// Choosing a command from the native bar runs it in the page, with its feedback.
TEST(ShellMenu, file_new_short_film_from_the_native_bar_starts_one)
{
    HostWindow window;
    ASSERT_TRUE(window.wait_for_load());
    ASSERT_TRUE(spin_until([&] { return window.menu_bar.widget() && child_labelled(window.menu_bar.widget(), "File"); }));
    GtkWidget* file = gtk_menu_item_get_submenu(GTK_MENU_ITEM(child_labelled(window.menu_bar.widget(), "File")));
    GtkWidget* news = gtk_menu_item_get_submenu(GTK_MENU_ITEM(child_labelled(file, "New")));
    ASSERT_NE(news, nullptr);
    GtkWidget* short_film = child_labelled(news, "Short film");
    ASSERT_NE(short_film, nullptr);
    gtk_menu_item_activate(GTK_MENU_ITEM(short_film));
    EXPECT_TRUE(spin_until([&] {
        return window.run("return document.querySelector('[data-testid=\"toast-message\"]')?.textContent ?? null;")
            == Json("Started a new Short film.");
    })) << "no toast after File > New > Short film";
    // The toast is only a message; this asks the document itself whether its format changed.
    EXPECT_EQ(window.run("return window.__quillaneWorkspace.core.call('document.getFormat', {}).format;"), Json("short"));
}
