/*
 * Turns the page's JSON menu model into a GTK menu bar and reports chosen commands through
 * m_chosen, by default as a "quillane:menu" event. The model and the window can come in either
 * order: set stores the items, attach stores the window, and whichever comes second gets the bar
 * built. A changed model rebuilds the whole bar with a fresh accelerator group. Signal handlers
 * point back into the MenuBar, so it must outlive its widgets; detach destroys them while the
 * window lives.
 */
#include "menu_bar.h"

#include "events.h"

#include <map>

namespace quillane::host {

namespace {

// What one command item reports when activated. It points at the MenuBar's m_chosen rather than
// copying it, so a later on_chosen also applies to items already built.
struct Choice {
    MenuBar::Chosen const* chosen;
    std::string path;
    std::optional<std::string> accelerator;
};

void choose(GtkMenuItem*, gpointer data)
{
    auto const& choice = *static_cast<Choice const*>(data);
    (*choice.chosen)(choice.path, choice.accelerator);
}

// GLib calls this when the signal connection goes, normally with the item, which frees its Choice.
void forget_choice(gpointer data, GClosure*)
{
    delete static_cast<Choice*>(data);
}

struct Predefined {
    char const* text;
    char const* accelerator; // GTK's spelling; shown, and bound only for the window's own items
    bool bound;
};

// Editing items show their keys but leave them to the web view, which handles them natively in
// whatever field has the focus; the window items bind theirs.
std::map<std::string, Predefined, std::less<>> const predefined_items = {
    {"cut", {"Cut", "<Primary>x", false}},
    {"copy", {"Copy", "<Primary>c", false}},
    {"paste", {"Paste", "<Primary>v", false}},
    {"selectAll", {"Select All", "<Primary>a", false}},
    {"minimize", {"Minimize", nullptr, false}},
    {"fullscreen", {"Full Screen", "F11", true}},
    {"closeWindow", {"Close Window", "<Primary>w", true}},
    {"quit", {"Quit", "<Primary>q", true}},
};

// Null means that the item is no editing command; the handler in predefined relies on this to go
// on to the window actions.
char const* editing_command(std::string_view item)
{
    if (item == "cut")
        return WEBKIT_EDITING_COMMAND_CUT;
    if (item == "copy")
        return WEBKIT_EDITING_COMMAND_COPY;
    if (item == "paste")
        return WEBKIT_EDITING_COMMAND_PASTE;
    if (item == "selectAll")
        return WEBKIT_EDITING_COMMAND_SELECT_ALL;
    return nullptr;
}

// Only draws the keys in the label and binds nothing, so the key press still reaches the web view.
void show_accelerator(GtkWidget* item, char const* accelerator)
{
    guint key = 0;
    GdkModifierType modifiers {};
    gtk_accelerator_parse(accelerator, &key, &modifiers);
    if (GtkWidget* label = gtk_bin_get_child(GTK_BIN(item)); GTK_IS_ACCEL_LABEL(label))
        gtk_accel_label_set_accel(GTK_ACCEL_LABEL(label), key, modifiers);
}

}

MenuBar::MenuBar()
    : m_chosen([](std::string const& path, std::optional<std::string> const& accelerator) {
        // A command without an accelerator sends null for it, so both keys are present in each
        // event.
        emit_event("quillane:menu", {{"path", path}, {"accelerator", accelerator ? Json(*accelerator) : Json()}});
    })
{
}

MenuBar::~MenuBar()
{
    detach();
}

void MenuBar::attach(GtkWindow* window, GtkBox* area, WebKitWebView* view)
{
    // Attaching again first lets go of the earlier window, its bar and its weak pointers.
    detach();
    m_window = window;
    m_area = area;
    m_view = view;
    g_object_add_weak_pointer(G_OBJECT(m_window), reinterpret_cast<gpointer*>(&m_window));
    g_object_add_weak_pointer(G_OBJECT(m_view), reinterpret_cast<gpointer*>(&m_view));
    // Items set before there was a window get their bar now.
    if (!m_items.empty())
        build();
}

void MenuBar::detach()
{
    // If the window was destroyed first, its weak pointer is null and the bar went with it, so
    // neither is touched here.
    if (m_window) {
        // The bar goes while its accelerator group lives: its labels let go of the group as they go.
        if (m_bar)
            gtk_widget_destroy(m_bar);
        if (m_accels)
            gtk_window_remove_accel_group(m_window, m_accels);
        g_object_remove_weak_pointer(G_OBJECT(m_window), reinterpret_cast<gpointer*>(&m_window));
    }
    if (m_view)
        g_object_remove_weak_pointer(G_OBJECT(m_view), reinterpret_cast<gpointer*>(&m_view));
    // The group's own reference from gtk_accel_group_new is held apart from the window's, so it is
    // dropped even when the window is already gone.
    if (m_accels)
        g_object_unref(m_accels);
    m_window = nullptr;
    m_view = nullptr;
    m_area = nullptr;
    m_bar = nullptr; // destroyed above, or with the window
    m_accels = nullptr;
}

Answer MenuBar::set(Json const& items)
{
    // An unchanged model keeps the bar on screen, which spares a rebuild and an open menu. Without
    // a bar the call goes on, since one may still have to be built.
    if (items == m_model && m_bar)
        return Answer::ok();
    auto model = read_menu_model(items);
    // A model that can't be read leaves the previous items and bar in place.
    if (auto* error = std::get_if<std::string>(&model))
        return Answer::error(*error);
    m_model = items;
    m_items = std::move(std::get<std::vector<MenuItem>>(model));
    build();
    return Answer::ok();
}

void MenuBar::on_chosen(Chosen chosen)
{
    m_chosen = std::move(chosen);
}

void MenuBar::build()
{
    // Not an error: the items are stored, and attach calls build again.
    if (!m_window || !m_area)
        return;
    GtkAccelGroup* accels = gtk_accel_group_new();
    GtkAccelGroup* previous_accels = m_accels;
    // Set before fill, because fill and predefined bind their shortcuts to m_accels.
    m_accels = accels;
    GtkWidget* bar = gtk_menu_bar_new();
    fill(GTK_MENU_SHELL(bar), m_items, "");
    gtk_window_add_accel_group(m_window, accels);
    gtk_box_pack_start(m_area, bar, FALSE, FALSE, 0);
    // pack_start puts the new bar behind an old one; position 0 moves it to the top of the window.
    gtk_box_reorder_child(m_area, bar, 0);
    gtk_widget_show_all(bar);

    // The new bar is in place before the old one goes, so the window never shows none.
    if (m_bar)
        gtk_widget_destroy(m_bar);
    if (previous_accels) {
        gtk_window_remove_accel_group(m_window, previous_accels);
        g_object_unref(previous_accels);
    }
    m_bar = bar;
}

// Appends the items to the shell and calls itself for submenus, passing the path down. "Open" in
// "Recent" in "File" is reported as "File/Recent/Open".
void MenuBar::fill(GtkMenuShell* shell, std::vector<MenuItem> const& items, std::string const& path)
{
    for (MenuItem const& item : items) {
        GtkWidget* widget = nullptr;
        std::string item_path = path.empty() ? item.text : path + "/" + item.text;
        switch (item.type) {
        case MenuItem::Type::Separator:
            widget = gtk_separator_menu_item_new();
            break;
        case MenuItem::Type::Predefined:
            widget = predefined(item);
            break;
        case MenuItem::Type::Submenu: {
            widget = gtk_menu_item_new_with_label(item.text.c_str());
            GtkWidget* menu = gtk_menu_new();
            gtk_menu_set_accel_group(GTK_MENU(menu), m_accels);
            fill(GTK_MENU_SHELL(menu), item.items, item_path);
            gtk_menu_item_set_submenu(GTK_MENU_ITEM(widget), menu);
            break;
        }
        case MenuItem::Type::Command: {
            if (item.checked) {
                widget = gtk_check_menu_item_new_with_label(item.text.c_str());
                // Set before the handler is connected: setting it emits "activate".
                gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(widget), *item.checked);
            } else {
                widget = gtk_menu_item_new_with_label(item.text.c_str());
            }
            // Two spellings are in use: the converted one is for GTK's parser, while the model's
            // own goes into the Choice and back to the page. If the conversion gives nothing, the
            // item works without a shortcut.
            std::optional<std::string> accelerator = item.accelerator ? gtk_accelerator(*item.accelerator) : std::nullopt;
            if (accelerator) {
                guint key = 0;
                GdkModifierType modifiers {};
                gtk_accelerator_parse(accelerator->c_str(), &key, &modifiers);
                gtk_widget_add_accelerator(widget, "activate", m_accels, key, modifiers, GTK_ACCEL_VISIBLE);
            }
            g_signal_connect_data(widget, "activate", G_CALLBACK(choose),
                new Choice {&m_chosen, item_path, item.accelerator}, forget_choice, GConnectFlags {});
            break;
        }
        }
        // Applies to items of all kinds. A disabled item can't be activated by its shortcut
        // either.
        gtk_widget_set_sensitive(widget, item.enabled);
        gtk_menu_shell_append(shell, widget);
    }
}

GtkWidget* MenuBar::predefined(MenuItem const& item)
{
    // The name must be a key of predefined_items: at throws std::out_of_range for another one.
    Predefined const& known = predefined_items.at(item.predefined);
    // A text in the model replaces the built-in English label.
    GtkWidget* widget = gtk_menu_item_new_with_label(item.text.empty() ? known.text : item.text.c_str());
    if (known.accelerator) {
        if (known.bound) {
            guint key = 0;
            GdkModifierType modifiers {};
            gtk_accelerator_parse(known.accelerator, &key, &modifiers);
            gtk_widget_add_accelerator(widget, "activate", m_accels, key, modifiers, GTK_ACCEL_VISIBLE);
        } else {
            show_accelerator(widget, known.accelerator);
        }
    }
    std::string which = item.predefined;
    auto* self = this;
    // Lives on the heap until the closure is destroyed. The view and window are looked up through
    // self at each activation, so one that is gone makes the item do nothing.
    auto* handler = new std::function<void()>([self, which] {
        if (char const* command = editing_command(which)) {
            if (self->m_view)
                webkit_web_view_execute_editing_command(self->m_view, command);
        } else if (!self->m_window) {
            return;
        } else if (which == "minimize") {
            gtk_window_iconify(self->m_window);
        } else if (which == "fullscreen") {
            // The GdkWindow is null until the window is realized; that counts as not fullscreen.
            // The state is read at each activation, so the item toggles correctly after a change
            // made by the window manager.
            GdkWindow* surface = gtk_widget_get_window(GTK_WIDGET(self->m_window));
            bool full = surface && (gdk_window_get_state(surface) & GDK_WINDOW_STATE_FULLSCREEN);
            full ? gtk_window_unfullscreen(self->m_window) : gtk_window_fullscreen(self->m_window);
        } else {
            // Quitting closes the one window, so the page's own closing steps run as for the close button.
            gtk_window_close(self->m_window);
        }
    });
    g_signal_connect_data(widget, "activate", G_CALLBACK(+[](GtkMenuItem*, gpointer data) {
        (*static_cast<std::function<void()>*>(data))();
    }), handler, [](gpointer data, GClosure*) { delete static_cast<std::function<void()>*>(data); }, GConnectFlags {});
    return widget;
}

void add_menu_commands(CommandTable& table, MenuBar& bar)
{
    // The table accepts only an array for items; the contents are checked in set, whose error
    // becomes the answer.
    table.add({"plugin:menu|set", {{"items", ArgType::Array}}, [&bar](Args const& args) { return bar.set(args.value("items")); }});
}

}
