/*
 * Reads a GTK menu shell's items, leaving out separators, and finds items and submenus by label. A
 * null shell gives empty or null answers, so submenu lookups can be nested without checks between
 * them.
 */
#pragma once

// Finding items of the native menu bar by their labels, as a writer sees them.
#include <gtk/gtk.h>

#include <string>
#include <vector>

namespace quillane::host::testing {

inline std::vector<GtkWidget*> menu_items(GtkWidget* shell)
{
    std::vector<GtkWidget*> out;
    if (!shell)
        return out;
    GList* list = gtk_container_get_children(GTK_CONTAINER(shell));
    for (GList* node = list; node; node = node->next)
        if (!GTK_IS_SEPARATOR_MENU_ITEM(node->data))
            out.push_back(GTK_WIDGET(node->data));
    // Frees the list alone; the widgets still belong to the shell.
    g_list_free(list);
    return out;
}

inline GtkWidget* item_labelled(GtkWidget* shell, std::string const& label)
{
    for (GtkWidget* child : menu_items(shell)) {
        char const* text = gtk_menu_item_get_label(GTK_MENU_ITEM(child));
        // The first exact match wins, with any mnemonic underscore counted as part of the label.
        if (text && label == text)
            return child;
    }
    return nullptr;
}

inline GtkWidget* submenu_of(GtkWidget* shell, std::string const& label)
{
    GtkWidget* item = item_labelled(shell, label);
    return item ? gtk_menu_item_get_submenu(GTK_MENU_ITEM(item)) : nullptr;
}

inline std::vector<std::string> menu_labels(GtkWidget* shell)
{
    std::vector<std::string> out;
    for (GtkWidget* child : menu_items(shell)) {
        char const* text = gtk_menu_item_get_label(GTK_MENU_ITEM(child));
        // An item without a label keeps its place as an empty string, so positions agree with
        // menu_items.
        out.push_back(text ? text : "");
    }
    return out;
}

}
