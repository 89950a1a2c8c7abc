#pragma once

#include "app_commands.h"
#include "app_context.h"
#include "bridge.h"
#include "command_table.h"
#include "events.h"
#include "glib_ptr.h"
#include "main_window.h"
#include "memory_keychain.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quillane::host::testing {

/// Runs the main loop until `done` holds or `timeout_ms` passes; whether `done` held.
bool spin_until(std::function<bool()> const& done, int timeout_ms = 10000);

/// Runs the main loop for a while.
void spin_for(int milliseconds);

/// The real window: embedded assets, scheme handler, bridge and event hub, with the desktop's URL opener
/// and process control replaced by recorders. Storage goes to a temporary folder.
class HostWindow {
public:
    explicit HostWindow(std::function<void(CommandTable&)> const& extra_commands = {});

    /// Keeps the page's storage in `storage` (left in place afterwards) instead of a temporary folder.
    HostWindow(std::filesystem::path storage, std::function<void(CommandTable&)> const& extra_commands);

    /// The same with the secret and store commands on `secrets` (a real keyring) instead of `keychain`.
    HostWindow(std::filesystem::path storage, Keychain& secrets);
    ~HostWindow();

    /// Waits for the first page load to finish; false when it failed or timed out.
    bool wait_for_load();

    /// Runs the body of an async JavaScript function in the page and answers its result as JSON.
    /// A thrown exception fails the test and answers null.
    Json run(std::string const& async_body);

    /// `window.__quillaneHost.invoke(cmd, args)` from the page: {"ok": result} or {"error": rejection}.
    Json invoke(std::string const& cmd, Json const& args);

    WebKitWebView* web_view() const { return m_window->web_view(); }
    GtkWindow* window() const { return m_window->window(); }
    double load_milliseconds() const { return m_load_milliseconds; }
    EventHub const& events() const { return m_events; }
    EventHub& events() { return m_events; }

    AppContext const context = build_app_context();
    std::string const ipc_token;
    std::vector<std::string> opened_urls;
    std::vector<int> exit_codes;
    int restarts = 0;
    MemoryKeychain keychain;
    MenuBar menu_bar;
    CloseGate close_gate {m_events};

private:
    HostWindow(std::filesystem::path storage, Keychain* secrets, std::function<void(CommandTable&)> const& extra_commands);

    std::filesystem::path m_storage;
    bool m_own_storage = false;
    CommandTable m_commands;
    EventHub m_events {"main"};
    std::unique_ptr<Bridge> m_bridge;
    GObjectPtr<WebKitWebContext> m_web_context;
    std::unique_ptr<MainWindow> m_window;
    bool m_loaded = false;
    bool m_load_failed = false;
    double m_load_milliseconds = 0;
    gint64 m_started_at = 0;
};

}
