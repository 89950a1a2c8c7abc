/*
 * Builds the GTK window around one web view and connects it to the bridge, the event hub, the menu
 * bar and the close gate. The constructor puts all of these in place before it loads the page. GTK
 * may destroy the widgets before this object goes, so both pointers are weak and are tested before
 * use. The destructor first cuts the links that lead back here, then destroys the window if it
 * still exists.
 */
#include "main_window.h"

#include "navigation_policy.h"

namespace quillane::host {

MainWindow::MainWindow(GtkApplication* application, AppContext const& context, WebKitWebContext* web_context,
    Bridge& bridge, EventHub& events, MenuBar& menu_bar, CloseGate& close_gate, UrlLauncher launch_url)
    : m_events(events)
    , m_menu_bar(menu_bar)
    , m_close_gate(close_gate)
    , m_launch_url(std::move(launch_url))
{
    WindowSpec const& window_spec = context.window;
    GtkWidget* window = application ? gtk_application_window_new(application) : gtk_window_new(GTK_WINDOW_TOPLEVEL);
    m_window = GTK_WINDOW(window);
    g_object_add_weak_pointer(G_OBJECT(m_window), reinterpret_cast<gpointer*>(&m_window));
    gtk_widget_set_name(window, window_spec.label.c_str());
    gtk_window_set_role(m_window, window_spec.label.c_str());
    gtk_window_set_title(m_window, window_spec.title.c_str());
    gtk_window_set_default_size(m_window, window_spec.width, window_spec.height);
    GdkGeometry limits {};
    limits.min_width = window_spec.min_width;
    limits.min_height = window_spec.min_height;
    gtk_window_set_geometry_hints(m_window, nullptr, &limits, GDK_HINT_MIN_SIZE);

    auto manager = adopt(webkit_user_content_manager_new());
    bridge.install(manager.get());
    // Both properties can be set only at construction. The view takes its own reference to the
    // manager, and ours ends with the constructor.
    GtkWidget* view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web_context,
        "user-content-manager", manager.get(), nullptr));
    m_web_view = WEBKIT_WEB_VIEW(view);
    g_object_add_weak_pointer(G_OBJECT(m_web_view), reinterpret_cast<gpointer*>(&m_web_view));
    bridge.watch(m_web_view);
    keep_view_on_app(m_web_view, context.rules, m_launch_url);

    WebKitSettings* settings = webkit_web_view_get_settings(m_web_view);
    webkit_settings_set_enable_developer_extras(settings, g_getenv("QUILLANE_DEVTOOLS") != nullptr);
    webkit_settings_set_enable_write_console_messages_to_stdout(settings, g_getenv("QUILLANE_CONSOLE") != nullptr);

    events.set_delivery([this](std::string const& script) {
        // The window may be closed while this object and its delivery function remain; the weak
        // pointer is null by then.
        if (m_web_view)
            webkit_web_view_evaluate_javascript(m_web_view, script.c_str(), -1, nullptr, "quillane://app/host-events",
                nullptr, nullptr, nullptr);
    });

    // Listeners belong to the page that subscribed them: a reload starts with none.
    g_signal_connect(m_web_view, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer hub) {
        // Commit is when the new document replaces the old one. Clearing only when loading
        // finishes would also drop what the new page subscribed while loading.
        if (event == WEBKIT_LOAD_COMMITTED)
            static_cast<EventHub*>(hub)->forget_listeners();
    }), &m_events);

    GtkWidget* area = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    // Packed at the end, which leaves the start of the box to the menu bar.
    gtk_box_pack_end(GTK_BOX(area), view, TRUE, TRUE, 0);
    gtk_container_add(GTK_CONTAINER(window), area);
    gtk_widget_show_all(window);
    m_menu_bar.attach(m_window, GTK_BOX(area), m_web_view);
    m_close_gate.attach(m_window);
    webkit_web_view_load_uri(m_web_view, (std::string(app_origin) + "/").c_str());
}

MainWindow::~MainWindow()
{
    // The delivery function captures this object, so it goes first.
    m_events.set_delivery(nullptr);
    m_menu_bar.detach();
    m_close_gate.detach();
    if (m_web_view)
        g_object_remove_weak_pointer(G_OBJECT(m_web_view), reinterpret_cast<gpointer*>(&m_web_view));
    if (m_window) {
        // The weak pointer is removed before the destroy, so GObject no longer writes to the
        // member; the local copy names the window to destroy.
        GtkWindow* window = m_window;
        g_object_remove_weak_pointer(G_OBJECT(m_window), reinterpret_cast<gpointer*>(&m_window));
        gtk_widget_destroy(GTK_WIDGET(window));
    }
}

void MainWindow::present()
{
    if (m_window)
        gtk_window_present(m_window);
}

}
