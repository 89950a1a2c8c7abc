#pragma once

namespace quillane::host {

/// Starts the desktop app and runs it until it quits; the process's exit status.
int run_desktop(int argc, char** argv);

}
