#pragma once

#include "app_context.h"
#include "glib_ptr.h"

#include <webkit2/webkit2.h>

#include <filesystem>

namespace quillane::host {

/// A web context that keeps the page's storage in `data_dir` and `cache_dir` (so localStorage and
/// IndexedDB survive restarts; in memory when either is empty), serves the app's own origin and stores the
/// page's downloads in the Downloads folder. The page's process runs in WebKit's sandbox wherever the
/// machine can run it; elsewhere standard error says so once. `context` must outlive it.
GObjectPtr<WebKitWebContext> create_web_context(
    AppContext const& context, std::filesystem::path const& data_dir, std::filesystem::path const& cache_dir);

}
