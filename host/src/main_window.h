#pragma once

#include "app_context.h"
#include "bridge.h"
#include "close_gate.h"
#include "events.h"
#include "glib_ptr.h"
#include "menu_bar.h"
#include "opener.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace quillane::host {

/// The one application window: its web view shows the interface from the app's own origin, talks to
/// the host through `bridge` and receives the events of `events`; the native menu bar sits above it.
/// Links to outside addresses open in the desktop's handler, never in the window.
class MainWindow {
public:
    /// `application` may be null (tests create the window without running an application).
    MainWindow(GtkApplication* application, AppContext const& context, WebKitWebContext* web_context,
        Bridge& bridge, EventHub& events, MenuBar& menu_bar, CloseGate& close_gate, UrlLauncher launch_url);
    ~MainWindow();
    MainWindow(MainWindow const&) = delete;
    MainWindow& operator=(MainWindow const&) = delete;

    GtkWindow* window() const { return m_window; }
    WebKitWebView* web_view() const { return m_web_view; }
    bool is_open() const { return m_window != nullptr; }

    void present();

private:
    GtkWindow* m_window = nullptr; // weak: GTK owns toplevels until they are destroyed
    WebKitWebView* m_web_view = nullptr; // weak: owned by the window
    EventHub& m_events;
    MenuBar& m_menu_bar;
    CloseGate& m_close_gate;
    UrlLauncher m_launch_url;
};

}
