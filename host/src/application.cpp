#include "application.h"

#include "app_commands.h"
#include "app_context.h"
#include "bridge.h"
#include "events.h"
#include "glib_ptr.h"
#include "instance_lock.h"
#include "ipc_token.h"
#include "main_window.h"
#include "messages.h"
#include "opened_files.h"
#include "paths.h"
#include "secret_service.h"
#include "threads.h"
#include "window_memory.h"
#include "web_context.h"

#include <glib-unix.h>
#include <gtk/gtk.h>

#include <csignal>
#include <cstring>
#include <memory>
#include <optional>
#include <unistd.h>

namespace quillane::host {

namespace {

constexpr std::size_t context_stack_bytes = 8u << 20;

struct Outcome {
    int exit_code = 0;
    bool restart = false;
};

// Lives as long as the application runs; the members are destroyed in reverse order, the window first.
struct Desktop {
    AppContext const& context;
    Bridge& bridge;
    EventHub& events;
    MenuBar& menu_bar;
    CloseGate& close_gate;
    OpenedFiles& opened_files;
    GObjectPtr<WebKitWebContext> web_context;
    std::unique_ptr<MainWindow> window;
};

void activate(GtkApplication* application, gpointer data)
{
    auto& desktop = *static_cast<Desktop*>(data);
    // A second launch reaches the first instance here: it raises the window instead of opening another.
    if (desktop.window && desktop.window->is_open())
        return desktop.window->present();
    if (!desktop.web_context)
        desktop.web_context = create_web_context(desktop.context, webview_data_dir(), webview_cache_dir());
    desktop.window = std::make_unique<MainWindow>(application, desktop.context, desktop.web_context.get(),
        desktop.bridge, desktop.events, desktop.menu_bar, desktop.close_gate, open_with_default_handler);
    if (auto state = app_state_dir(); !state.empty())
        remember_window_shape(desktop.window->window(), state / "window.ini", desktop.context.window.min_width,
            desktop.context.window.min_height);
}

// `quillane-desktop FILE…`, here or handed over by a second launch: the window shows, and the page opens
// the files once it is ready for them.
void open_files(GApplication* application, GFile** files, gint count, gchar const*, gpointer data)
{
    activate(GTK_APPLICATION(application), data);
    auto& desktop = *static_cast<Desktop*>(data);
    for (gint i = 0; i < count; ++i)
        desktop.opened_files.add(files[i]);
}

gboolean quit_application(gpointer application)
{
    g_application_quit(G_APPLICATION(application));
    return G_SOURCE_REMOVE;
}

// Later, so that the command's own answer still reaches the page.
void quit_soon(GApplication* application)
{
    g_idle_add(quit_application, application);
}

}

int run_desktop(int argc, char** argv)
{
    std::string ipc_token = new_ipc_token();

    std::optional<AppContext> context;
    if (!run_on_thread_with_stack(context_stack_bytes, [&] { context.emplace(build_app_context()); })) {
        g_printerr("%s\n", messages::context_thread_failed);
        return 1;
    }

    auto application = adopt(gtk_application_new(context->identity.app_identifier.c_str(), G_APPLICATION_HANDLES_OPEN));
    g_set_application_name(context->identity.product_name.c_str());
    // The installed icon of that name (a build run without installing keeps the theme's generic one).
    gtk_window_set_default_icon_name(context->identity.app_identifier.c_str());
    Outcome outcome;
    GApplication* app = G_APPLICATION(application.get());
    ProcessControl process {
        [&outcome, app](int code) {
            outcome.exit_code = code;
            quit_soon(app);
        },
        [&outcome, app] {
            outcome.restart = true;
            quit_soon(app);
        },
    };

    CommandTable commands;
    EventHub events(context->window.label);
    events.make_current();
    SecretServiceKeychain keychain(context->identity.app_identifier);
    MenuBar menu_bar;
    CloseGate close_gate(events);
    OpenedFiles opened_files(events);
    events.on_listen([&opened_files](std::string_view event) { opened_files.page_listens(event); });
    add_host_commands(
        commands, HostServices {*context, events, open_with_default_handler, process, keychain, menu_bar, close_gate,
            pick_folder_in_window});
    Bridge bridge(commands, ipc_token);

    // Registered here rather than in g_application_run: a launch that the session bus hands to the running
    // instance is done, and only the primary one goes on to take the lock.
    if (!g_application_register(app, nullptr, nullptr)) {
        g_printerr("%s\n", messages::run_failed);
        return 1;
    }
    std::optional<InstanceLock> instance;
    if (!g_application_get_is_remote(app)) {
        // Without a session bus every launch is primary: the lock keeps a second one from writing the
        // same projects and page storage beside the first.
        instance.emplace(app_data_dir());
        if (instance->outcome() == InstanceLock::Outcome::Busy) {
            g_printerr("%s\n", messages::already_running);
            return 1;
        }
    }

    int status = 0;
    {
        Desktop desktop {*context, bridge, events, menu_bar, close_gate, opened_files, nullptr, nullptr};
        g_signal_connect(application.get(), "activate", G_CALLBACK(activate), &desktop);
        g_signal_connect(application.get(), "open", G_CALLBACK(open_files), &desktop);
        g_unix_signal_add(SIGTERM, quit_application, app);
        g_unix_signal_add(SIGINT, quit_application, app);
        status = g_application_run(app, argc, argv);
    }
    application.reset();
    if (status != 0) {
        g_printerr("%s\n", messages::run_failed);
        return 1;
    }
    if (outcome.restart) {
        // Only now: the first instance has given up its name on the session bus, so the new one starts
        // as the primary instead of handing its launch back to us.
        execv("/proc/self/exe", argv);
        g_printerr("%s\n", messages::run_failed);
        return 1;
    }
    return outcome.exit_code;
}

}
