#include "support/host_window.h"
#include "support/x_keyboard.h"

#include <gtest/gtest.h>

using namespace quillane::host;
using namespace quillane::host::testing;

namespace {

std::vector<GtkWidget*> children(GtkWidget* shell)
{
    std::vector<GtkWidget*> out;
    GList* list = gtk_container_get_children(GTK_CONTAINER(shell));
    for (GList* node = list; node; node = node->next)
        out.push_back(GTK_WIDGET(node->data));
    g_list_free(list);
    return out;
}

std::string label_of(GtkWidget* item)
{
    char const* label = GTK_IS_SEPARATOR_MENU_ITEM(item) ? "-" : gtk_menu_item_get_label(GTK_MENU_ITEM(item));
    return label ? label : "";
}

// The File menu's last items, once the page has sent its menus.
std::vector<std::string> file_menu_ending(HostWindow& window)
{
    std::vector<std::string> labels;
    spin_until([&] {
        labels.clear();
        GtkWidget* bar = window.menu_bar.widget();
        if (!bar || children(bar).empty())
            return false;
        GtkWidget* file = gtk_menu_item_get_submenu(GTK_MENU_ITEM(children(bar).front()));
        for (GtkWidget* item : children(file))
            labels.push_back(label_of(item));
        return labels.size() >= 3;
    });
    return labels.size() < 3 ? labels : std::vector<std::string>(labels.end() - 3, labels.end());
}

}

// As GNOME applications have it: File ends with Close Window and Quit, and Ctrl+Q closes the window
// through the page's own closing steps.
TEST(GnomeMenu, file_ends_with_close_window_and_quit_and_ctrl_q_closes_through_the_page)
{
    HostWindow window;
    ASSERT_TRUE(window.wait_for_load());
    EXPECT_EQ(file_menu_ending(window), (std::vector<std::string> {"-", "Close Window", "Quit"}));
    // The page must be listening for the close request before the key goes.
    ASSERT_TRUE(spin_until([&] { return window.events().has_listeners("window-close-requested"); }));
    ASSERT_TRUE(focus_window(window.window()));
    press_keys("<Control>q");
    EXPECT_TRUE(spin_until([&] { return window.window() == nullptr; }, 8000)) << "Ctrl+Q left the window open";
}
