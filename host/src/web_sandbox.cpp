#include "web_sandbox.h"

#include "glib_ptr.h"

#include <glib.h>

namespace quillane::host {

namespace {

// A sandbox of the kind WebKit builds for its web process, around a program that does nothing: when
// this can't start, neither can the web process, and a window whose page never loads is worse than
// one without the sandbox.
bool probe()
{
    g_autofree char* bwrap = g_find_program_in_path("bwrap");
    g_autofree char* proxy = g_find_program_in_path("xdg-dbus-proxy");
    g_autofree char* done = g_find_program_in_path("true");
    if (!bwrap || !proxy || !done)
        return false;
    char const* argv[] = {bwrap, "--unshare-all", "--die-with-parent", "--ro-bind", "/", "/", "--proc", "/proc",
        "--dev", "/dev", done, nullptr};
    int status = 0;
    if (!g_spawn_sync(nullptr, const_cast<char**>(argv), nullptr,
            static_cast<GSpawnFlags>(G_SPAWN_STDOUT_TO_DEV_NULL | G_SPAWN_STDERR_TO_DEV_NULL), nullptr, nullptr,
            nullptr, nullptr, &status, nullptr))
        return false;
    return g_spawn_check_wait_status(status, nullptr);
}

}

bool can_sandbox_web_process()
{
    static bool const available = probe();
    return available;
}

}
