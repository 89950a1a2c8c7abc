#pragma once

#include <filesystem>

namespace quillane::host {

// Each folder is empty when it can't be determined: no absolute XDG_* variable and no absolute HOME.

/// The per-user data folder of the app: $XDG_DATA_HOME (or ~/.local/share) + "/com.quillane.desktop".
std::filesystem::path app_data_dir();

/// The per-user configuration folder of the app: $XDG_CONFIG_HOME (or ~/.config) + "/com.quillane.desktop".
std::filesystem::path app_config_dir();

/// The per-user cache folder of the app: $XDG_CACHE_HOME (or ~/.cache) + "/com.quillane.desktop".
std::filesystem::path app_cache_dir();

/// The per-user state folder of the app: $XDG_STATE_HOME (or ~/.local/state) + "/com.quillane.desktop".
std::filesystem::path app_state_dir();

/// Where the web view keeps localStorage and IndexedDB, so that they survive restarts.
std::filesystem::path webview_data_dir();
std::filesystem::path webview_cache_dir();

}
