#pragma once

#include "answer.h"
#include "command_table.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace quillane::host {

/// Carries host events to the page's listeners, in the order they were emitted.
///
/// Listeners are the page's callbacks (ids from `__quillaneHost.transformCallback`) subscribed with
/// "plugin:event|listen". `emit` may be called from any thread; delivery happens on the main thread,
/// by evaluating a script that calls each callback with `{event, id, payload}`.
class EventHub {
public:
    /// Runs a script in the page; set once the web view exists. Called on the main thread.
    using Deliver = std::function<void(std::string const& script)>;

    explicit EventHub(std::string window_label);
    ~EventHub();
    EventHub(EventHub const&) = delete;
    EventHub& operator=(EventHub const&) = delete;

    void set_delivery(Deliver);

    /// Told of every new subscription, after it is in place. Main thread only.
    void on_listen(std::function<void(std::string_view event)>);

    /// Makes `emit_event` reach this hub.
    void make_current();

    /// Main thread only. The result identifies the subscription for `unlisten`.
    std::int64_t listen(std::string event, std::int64_t handler);
    void unlisten(std::string_view event, std::int64_t event_id);
    /// Whether the page listens for the event. Main thread only.
    bool has_listeners(std::string_view event) const;
    /// Drops every listener: a page just loaded holds none of the callbacks the last one subscribed,
    /// and its own callback ids may reuse theirs. Main thread only.
    void forget_listeners();

    /// Any thread.
    void emit(std::string event, Json payload);

    std::string const& window_label() const;

    struct Shared;

private:
    std::shared_ptr<Shared> m_shared;
};

/// Sends an event to the page through the current hub, from any thread. Dropped when no window is up.
void emit_event(std::string_view event, Json payload);

/// Event names are letters, digits, "-", "/", ":" and "_".
bool is_valid_event_name(std::string_view);

/// "plugin:event|listen", "|unlisten", "|emit" and "|emit_to".
void add_event_commands(CommandTable&, EventHub&);

}
