#pragma once

namespace quillane::host {

/// Whether this machine can run WebKit's web-process sandbox: bubblewrap and xdg-dbus-proxy are there
/// and bubblewrap can make the namespaces it needs (some containers forbid user namespaces). Probed
/// once per process.
bool can_sandbox_web_process();

}
