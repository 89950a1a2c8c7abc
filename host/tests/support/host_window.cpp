/*
 * Builds the app's window with recorders in place of the desktop and runs the GLib main loop by
 * hand, so that page loads and scripts can finish inside a test. The public constructors end in
 * one private constructor, which registers the commands before it makes the bridge, web context
 * and window; the destructor takes those three down in reverse. Waiting goes through spin_until,
 * and invoke wraps its command in a script for run.
 */
#include "host_window.h"

#include "ipc_token.h"
#include "web_context.h"

#include <gtest/gtest.h>

#include <memory>

namespace quillane::host::testing {

bool spin_until(std::function<bool()> const& done, int timeout_ms)
{
    bool timed_out = false;
    // The timer also wakes the loop: each iteration blocks until some event comes, so a quiet page
    // would otherwise hold the wait for ever.
    guint timer = g_timeout_add(timeout_ms, [](gpointer flag) {
        *static_cast<bool*>(flag) = true;
        return G_SOURCE_REMOVE;
    }, &timed_out);
    while (!done() && !timed_out)
        g_main_context_iteration(nullptr, TRUE);
    // A timer that fired has already removed itself. One that hasn't must go now, because it
    // points at a local variable.
    if (!timed_out)
        g_source_remove(timer);
    // Asked once more, so a condition that came true together with the timeout still counts.
    return done();
}

void spin_for(int milliseconds)
{
    spin_until([] { return false; }, milliseconds);
}

namespace {

std::filesystem::path temporary_folder()
{
    g_autofree char* folder = g_dir_make_tmp("quillane-host-test-XXXXXX", nullptr);
    return folder;
}

}

HostWindow::HostWindow(std::function<void(CommandTable&)> const& extra_commands)
    : HostWindow(temporary_folder(), extra_commands)
{
    // Set by this constructor alone, so the destructor deletes the folder made here and leaves one
    // passed in by a test.
    m_own_storage = true;
}

HostWindow::HostWindow(std::filesystem::path storage, std::function<void(CommandTable&)> const& extra_commands)
    : HostWindow(std::move(storage), nullptr, extra_commands)
{
}

HostWindow::HostWindow(std::filesystem::path storage, Keychain& secrets)
    : HostWindow(std::move(storage), &secrets, {})
{
}

HostWindow::HostWindow(std::filesystem::path storage, Keychain* secrets,
    std::function<void(CommandTable&)> const& extra_commands)
    : ipc_token(new_ipc_token())
    , m_storage(std::move(storage))
{
    ProcessControl process {[this](int code) { exit_codes.push_back(code); }, [this] { ++restarts; }};
    UrlLauncher launcher = [this](std::string const& url) {
        opened_urls.push_back(url);
        // Reports success, as if the desktop had opened the address.
        return true;
    };
    add_host_commands(m_commands, HostServices {context, m_events, launcher, process, secrets ? *secrets : keychain, menu_bar, close_gate,
        pick_folder_in_window});
    if (extra_commands)
        extra_commands(m_commands);
    m_events.make_current();
    m_bridge = std::make_unique<Bridge>(m_commands, ipc_token);
    m_web_context = create_web_context(context, m_storage / "data", m_storage / "cache");
    m_started_at = g_get_monotonic_time();
    m_window = std::make_unique<MainWindow>(nullptr, context, m_web_context.get(), *m_bridge, m_events, menu_bar, close_gate, launcher);
    g_signal_connect(m_window->web_view(), "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer data) {
        auto* self = static_cast<HostWindow*>(data);
        if (event == WEBKIT_LOAD_FINISHED && !self->m_loaded) {
            self->m_loaded = true;
            // GLib's clock counts microseconds, so 250,000 becomes 250 ms. The time includes
            // building the window.
            self->m_load_milliseconds = static_cast<double>(g_get_monotonic_time() - self->m_started_at) / 1000.0;
        }
    }), this);
    g_signal_connect(m_window->web_view(), "load-failed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent, char*, GError* error, gpointer data) {
        ADD_FAILURE() << "the page did not load: " << error->message;
        static_cast<HostWindow*>(data)->m_load_failed = true;
        // FALSE lets WebKit's own handling of the failure go on.
        return FALSE;
    }), this);
}

HostWindow::~HostWindow()
{
    // The handlers hold a pointer to this object, so they are cut off before the window goes.
    if (m_window && m_window->web_view())
        g_signal_handlers_disconnect_by_data(m_window->web_view(), this);
    m_window.reset();
    m_bridge.reset();
    m_web_context.reset();
    // Gives work still queued by the teardown a chance to run before the storage is deleted.
    spin_for(50);
    std::error_code ignored;
    if (m_own_storage)
        std::filesystem::remove_all(m_storage, ignored);
}

bool HostWindow::wait_for_load()
{
    // A failed load ends the wait at once instead of using up the 20 seconds.
    return spin_until([this] { return m_loaded || m_load_failed; }, 20000) && m_loaded;
}

Json HostWindow::run(std::string const& async_body)
{
    struct Outcome {
        bool done = false;
        std::string json;
        std::string error;
    };
    // Shared with the callback, which may come after this gives up (or when the view goes): a slow
    // page fails its own test and never holds up the rest.
    auto outcome = std::make_shared<Outcome>();
    webkit_web_view_call_async_javascript_function(web_view(), async_body.c_str(), -1, nullptr, nullptr, nullptr,
        nullptr,
        [](GObject* view, GAsyncResult* result, gpointer data) {
            // Takes over the heap-allocated pointer passed with the call and frees it on return,
            // whether or not run is still waiting.
            std::unique_ptr<std::shared_ptr<Outcome>> held(static_cast<std::shared_ptr<Outcome>*>(data));
            Outcome& outcome = **held;
            g_autoptr(GError) error = nullptr;
            JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, &error);
            if (!value) {
                outcome.error = error ? error->message : "no result";
            } else {
                // Undefined has no JSON form, so a script that returns nothing answers null.
                g_autofree char* json = jsc_value_is_undefined(value) ? nullptr : jsc_value_to_json(value, 0);
                outcome.json = json ? json : "null";
                g_object_unref(value);
            }
            outcome.done = true;
        },
        new std::shared_ptr<Outcome>(outcome));
    if (!spin_until([&] { return outcome->done; }, 30000)) {
        ADD_FAILURE() << "the page did not answer in time: " << async_body;
        return nullptr;
    }
    if (!outcome->error.empty()) {
        ADD_FAILURE() << "the page script failed: " << outcome->error << "\n" << async_body;
        return nullptr;
    }
    return Json::parse(outcome->json);
}

Json HostWindow::invoke(std::string const& cmd, Json const& args)
{
    // A rejection is caught in the page and returned as data, so run doesn't fail the test for it.
    // A command that resolves to undefined gives {}, because JSON drops the "ok" key.
    return run("try { return {ok: await window.__quillaneHost.invoke(" + Json(cmd).dump() + ", " + args.dump()
        + ")}; } catch (error) { return {error}; }");
}

}
