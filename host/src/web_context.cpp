#include "web_context.h"

#include "downloads.h"
#include "messages.h"
#include "scheme_handler.h"
#include "web_sandbox.h"

#include <atomic>

namespace quillane::host {

GObjectPtr<WebKitWebContext> create_web_context(
    AppContext const& context, std::filesystem::path const& data_dir, std::filesystem::path const& cache_dir)
{
    // Without a data folder the page's storage lives in memory: a window that works, keeping nothing.
    auto data_manager = adopt(data_dir.empty() || cache_dir.empty()
            ? webkit_website_data_manager_new_ephemeral()
            : webkit_website_data_manager_new("base-data-directory", data_dir.c_str(), "base-cache-directory",
                cache_dir.c_str(), nullptr));
    auto web_context = adopt(webkit_web_context_new_with_website_data_manager(data_manager.get()));
    // The page's process holds the writer's work and reads every file they open: walled off, it can't
    // reach the rest of the account even when a hostile file finds a hole in the engine.
    if (can_sandbox_web_process()) {
        webkit_web_context_set_sandbox_enabled(web_context.get(), TRUE);
    } else {
        static std::atomic<bool> told = false;
        if (!told.exchange(true))
            g_printerr("%s\n", messages::no_web_sandbox);
    }
    register_app_scheme(web_context.get(), context);
    handle_downloads(web_context.get());
    return web_context;
}

}
