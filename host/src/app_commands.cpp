/*
 * Fills the command table, handing each group just the services it acts on, and defines the
 * version command itself.
 */
#include "app_commands.h"

#include "project_store.h"
#include "secrets.h"

namespace quillane::host {

namespace {

void add_app_commands(CommandTable& table, AppContext const& context)
{
    // The handler keeps a reference to the context, so the context must outlive the table.
    table.add({"app_version", {}, [&context](Args const&) { return Answer::ok(context.identity.version); }});
}

}

void add_host_commands(CommandTable& table, HostServices const& services)
{
    add_app_commands(table, services.context);
    add_event_commands(table, services.events);
    add_opener_commands(table, services.context.rules, services.launch_url);
    add_process_commands(table, services.process);
    add_store_commands(table, services.keychain);
    add_backup_commands(table, services.pick_folder);
    add_secret_commands(table, services.keychain);
    add_menu_commands(table, services.menu_bar);
    add_window_commands(table, services.close_gate);
}

}
