#pragma once

#include "command_table.h"

#include <functional>

namespace quillane::host {

/// What the process service does to the running app.
struct ProcessControl {
    std::function<void(int exit_code)> exit;
    std::function<void()> restart;
};

/// "plugin:process|exit" and "plugin:process|restart".
void add_process_commands(CommandTable&, ProcessControl);

}
