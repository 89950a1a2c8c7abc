#pragma once

#include "command_table.h"

#include <webkit2/webkit2.h>

#include <string>

namespace quillane::host {

/// Carries `window.__quillaneHost.invoke(cmd, args)` from the page to the command table and the answer
/// back. A message is served only when it carries this run's IPC token and the view shows the app's own
/// origin; background commands answer later from the main thread while other commands keep answering.
class Bridge {
public:
    Bridge(CommandTable const& commands, std::string ipc_token);
    ~Bridge();
    Bridge(Bridge const&) = delete;
    Bridge& operator=(Bridge const&) = delete;

    /// Adds the page script and the "host" message handler; call before the view is created with `manager`.
    void install(WebKitUserContentManager* manager);

    /// The view whose address is checked for each message.
    void watch(WebKitWebView* view);

    /// Answers one message. Public for the signal handler.
    void receive(JSCValue* message, WebKitScriptMessageReply* reply);

private:
    CommandTable const& m_commands;
    std::string m_token;
    WebKitWebView* m_view = nullptr; // weak
    WebKitUserContentManager* m_manager = nullptr; // weak
    gulong m_handler_id = 0;
};

}
