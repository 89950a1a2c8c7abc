#pragma once

#include "app_context.h"
#include "backups.h"
#include "close_gate.h"
#include "command_table.h"
#include "events.h"
#include "keychain.h"
#include "menu_bar.h"
#include "opener.h"
#include "process.h"

namespace quillane::host {

/// What the commands act on besides their arguments.
struct HostServices {
    AppContext const& context;
    EventHub& events;
    UrlLauncher launch_url;
    ProcessControl process;
    Keychain& keychain;
    MenuBar& menu_bar;
    CloseGate& close_gate;
    FolderPicker pick_folder;
};

/// Every command the host offers the interface: one line per command group.
void add_host_commands(CommandTable&, HostServices const&);

}
