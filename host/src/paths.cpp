#include "paths.h"

#include <quillane/version.h>

#include <cstdlib>
#include <string>

namespace quillane::host {

namespace {

// Read on every call rather than through GLib, which caches the folders on first use: tests and a
// restarted session may point XDG_* elsewhere.
std::filesystem::path xdg_dir(char const* variable, char const* fallback_under_home)
{
    char const* value = std::getenv(variable);
    if (value && value[0] == '/')
        return value;
    char const* home = std::getenv("HOME");
    return std::filesystem::path(home && home[0] ? home : "/") / fallback_under_home;
}

}

std::filesystem::path app_data_dir()
{
    return xdg_dir("XDG_DATA_HOME", ".local/share") / std::string(app_identifier);
}

std::filesystem::path app_config_dir()
{
    return xdg_dir("XDG_CONFIG_HOME", ".config") / std::string(app_identifier);
}

std::filesystem::path app_cache_dir()
{
    return xdg_dir("XDG_CACHE_HOME", ".cache") / std::string(app_identifier);
}

std::filesystem::path webview_data_dir()
{
    return app_data_dir() / "webview";
}

std::filesystem::path webview_cache_dir()
{
    return app_cache_dir() / "webview";
}

}
