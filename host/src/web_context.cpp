#include "web_context.h"

#include "downloads.h"
#include "scheme_handler.h"

namespace quillane::host {

GObjectPtr<WebKitWebContext> create_web_context(
    AppContext const& context, std::filesystem::path const& data_dir, std::filesystem::path const& cache_dir)
{
    auto data_manager = adopt(webkit_website_data_manager_new("base-data-directory", data_dir.c_str(),
        "base-cache-directory", cache_dir.c_str(), nullptr));
    auto web_context = adopt(webkit_web_context_new_with_website_data_manager(data_manager.get()));
    register_app_scheme(web_context.get(), context);
    handle_downloads(web_context.get());
    return web_context;
}

}
