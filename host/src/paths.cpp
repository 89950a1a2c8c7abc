#include "paths.h"

#include <quillane/version.h>

#include <cstdlib>
#include <string>

namespace quillane::host {

namespace {

// Read on every call rather than through GLib, which caches the folders on first use: tests and a
// restarted session may point XDG_* elsewhere. Without an absolute XDG_* or HOME there is no folder:
// falling back to "/" would put the writer's work wherever the process happened to be allowed to write.
std::filesystem::path xdg_dir(char const* variable, char const* fallback_under_home)
{
    char const* value = std::getenv(variable);
    if (value && value[0] == '/')
        return value;
    char const* home = std::getenv("HOME");
    if (!home || home[0] != '/')
        return {};
    return std::filesystem::path(home) / fallback_under_home;
}

std::filesystem::path app_dir(std::filesystem::path const& base)
{
    return base.empty() ? base : base / std::string(app_identifier);
}

std::filesystem::path inside(std::filesystem::path const& folder, char const* name)
{
    return folder.empty() ? folder : folder / name;
}

}

std::filesystem::path app_data_dir()
{
    return app_dir(xdg_dir("XDG_DATA_HOME", ".local/share"));
}

std::filesystem::path app_config_dir()
{
    return app_dir(xdg_dir("XDG_CONFIG_HOME", ".config"));
}

std::filesystem::path app_state_dir()
{
    return app_dir(xdg_dir("XDG_STATE_HOME", ".local/state"));
}

std::filesystem::path app_cache_dir()
{
    return app_dir(xdg_dir("XDG_CACHE_HOME", ".cache"));
}

std::filesystem::path webview_data_dir()
{
    return inside(app_data_dir(), "webview");
}

std::filesystem::path webview_cache_dir()
{
    return inside(app_cache_dir(), "webview");
}

}
