#pragma once

#include "answer.h"
#include "command_table.h"
#include "menu_model.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <optional>
#include <string>

namespace quillane::host {

/// The window's native menu bar, built from the model the interface sends. Choosing a command sends
/// its path (and accelerator) to the page as the event "quillane:menu"; the interface looks the
/// command up in its current model and runs it.
class MenuBar {
public:
    using Chosen = std::function<void(std::string const& path, std::optional<std::string> const& accelerator)>;

    MenuBar();
    ~MenuBar();
    MenuBar(MenuBar const&) = delete;
    MenuBar& operator=(MenuBar const&) = delete;

    /// Where the bar goes (the top of `area`), the window its accelerators and window items act on,
    /// and the web view its editing items act on. A model set before is built now.
    void attach(GtkWindow*, GtkBox* area, WebKitWebView*);
    void detach();

    /// Builds the bar again unless this is the model shown; the sentence when it is malformed.
    Answer set(Json const& items);

    /// For tests: what a chosen command calls instead of sending the event.
    void on_chosen(Chosen);

    GtkWidget* widget() const { return m_bar; }

private:
    void build();
    void fill(GtkMenuShell*, std::vector<MenuItem> const&, std::string const& path);
    GtkWidget* predefined(MenuItem const&);

    Chosen m_chosen;
    GtkWindow* m_window = nullptr;
    GtkBox* m_area = nullptr;
    WebKitWebView* m_view = nullptr;
    GtkWidget* m_bar = nullptr;
    GtkAccelGroup* m_accels = nullptr;
    Json m_model;
    std::vector<MenuItem> m_items;
};

/// "plugin:menu|set" {items}: builds the native menu bar.
void add_menu_commands(CommandTable&, MenuBar&);

}
