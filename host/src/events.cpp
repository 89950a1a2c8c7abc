/*
 * Queues events from other threads and hands them to the page in batches on the main loop. Every
 * emit goes through enqueue, which appends under queue_lock and schedules drain if none is
 * pending; drain matches the batch against the listeners present at that moment and delivers a
 * single script. The listener lists and the two hooks have no lock and belong to the main thread,
 * while the queue and its flag are shared between threads. The page's commands, registered at the
 * end, hold a reference to the hub, so it must outlive their use.
 */
#include "events.h"

#include "messages.h"

#include <glib.h>

#include <deque>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace quillane::host {

struct Listener {
    std::int64_t event_id;
    std::int64_t handler;
};

// Owned by the hub and by a scheduled drain together, so a drain that runs after the hub is gone
// still reads valid state.
struct EventHub::Shared {
    std::string window_label;

    // Touched on the main thread only.
    Deliver deliver;
    std::function<void(std::string_view)> listen_hook;
    std::map<std::string, std::vector<Listener>, std::less<>> listeners;
    // Only counts up, also across forget_listeners, so an id kept by an earlier page can't match a
    // later subscription.
    std::int64_t next_event_id = 1;

    std::mutex queue_lock;
    std::deque<std::pair<std::string, Json>> queue;
    // True from the scheduling of a drain until that drain takes the queue, so at most one is
    // waiting. Guarded by queue_lock, like the queue.
    bool drain_scheduled = false;
};

namespace {

std::mutex current_lock;
// Weak, so being current doesn't keep a hub's state alive. Both setting and reading it need
// current_lock.
std::weak_ptr<EventHub::Shared> current_hub;

std::string js_literal(Json const& value)
{
    // ASCII-only JSON is a valid JavaScript expression whatever the payload holds.
    return value.dump(-1, ' ', true, Json::error_handler_t::replace);
}

gboolean drain(gpointer data)
{
    auto& shared = **static_cast<std::shared_ptr<EventHub::Shared>*>(data);
    std::deque<std::pair<std::string, Json>> batch;
    {
        std::lock_guard lock(shared.queue_lock);
        batch.swap(shared.queue);
        // Cleared in the same locked step as the swap: an emit after this point lands in the empty
        // queue and schedules a drain of its own, so nothing is left waiting.
        shared.drain_scheduled = false;
    }
    // One script for the whole batch: evaluations are ordered, and one is far cheaper than hundreds.
    std::string script;
    for (auto const& [event, payload] : batch) {
        // Matching happens here, not at emit: a listener added in between still gets the event,
        // and an event without listeners is dropped.
        auto it = shared.listeners.find(event);
        if (it == shared.listeners.end())
            continue;
        for (Listener const& listener : it->second) {
            // Event "saved" with a null payload, subscription 3 and handler 7 gives
            // h.runCallback(7,{"event":"saved","id":3,"payload":null});
            Json message = {{"event", event}, {"id", listener.event_id}, {"payload", payload}};
            script += "h.runCallback(" + std::to_string(listener.handler) + "," + js_literal(message) + ");";
        }
    }
    // The batch is already off the queue, so without a delivery function its events are lost
    // rather than kept for later.
    if (!script.empty() && shared.deliver)
        shared.deliver("(function(h){if(!h)return;" + script + "})(window.__quillaneHost);");
    return G_SOURCE_REMOVE;
}

// Frees the heap copy of the shared_ptr made in enqueue; GLib calls it once the source is removed.
void release(gpointer data)
{
    delete static_cast<std::shared_ptr<EventHub::Shared>*>(data);
}

void enqueue(std::shared_ptr<EventHub::Shared> const& shared, std::string event, Json payload)
{
    std::lock_guard lock(shared->queue_lock);
    shared->queue.emplace_back(std::move(event), std::move(payload));
    if (shared->drain_scheduled)
        return;
    // Three emits before the loop runs schedule one drain: the first sets the flag, the other two
    // only append.
    shared->drain_scheduled = true;
    g_idle_add_full(G_PRIORITY_DEFAULT, drain, new std::shared_ptr<EventHub::Shared>(shared), release);
}

// A target is a window label, or an object naming one ({label}) or every window ({kind: "Any"}).
bool reaches_window(Json const& target, std::string const& label)
{
    // For a window labelled "main", "main", {"label":"main"} and {"kind":"Any"} match;
    // {"label":"other"}, a number or null does not.
    if (target.is_string())
        return target.get_ref<std::string const&>() == label;
    if (!target.is_object())
        return false;
    auto kind = target.find("kind");
    if (kind != target.end() && *kind == "Any")
        return true;
    auto target_label = target.find("label");
    return target_label != target.end() && *target_label == label;
}

}

EventHub::EventHub(std::string window_label)
    : m_shared(std::make_shared<Shared>())
{
    m_shared->window_label = std::move(window_label);
}

EventHub::~EventHub()
{
    // A drain already queued keeps the shared state alive but must not reach a dead web view.
    m_shared->deliver = nullptr;
}

void EventHub::set_delivery(Deliver deliver)
{
    m_shared->deliver = std::move(deliver);
}

void EventHub::on_listen(std::function<void(std::string_view)> hook)
{
    m_shared->listen_hook = std::move(hook);
}

void EventHub::make_current()
{
    std::lock_guard lock(current_lock);
    current_hub = m_shared;
}

std::int64_t EventHub::listen(std::string event, std::int64_t handler)
{
    std::int64_t id = m_shared->next_event_id++;
    auto& listeners = m_shared->listeners[event];
    listeners.push_back({id, handler});
    // Runs after the push, so has_listeners is already true for this event inside the hook.
    if (m_shared->listen_hook)
        m_shared->listen_hook(event);
    return id;
}

bool EventHub::has_listeners(std::string_view event) const
{
    auto it = m_shared->listeners.find(event);
    return it != m_shared->listeners.end() && !it->second.empty();
}

void EventHub::forget_listeners()
{
    m_shared->listeners.clear();
}

void EventHub::unlisten(std::string_view event, std::int64_t event_id)
{
    // An unknown event or id is no error: nothing is removed. A list that becomes empty goes from
    // the map too.
    auto it = m_shared->listeners.find(event);
    if (it == m_shared->listeners.end())
        return;
    std::erase_if(it->second, [&](Listener const& listener) { return listener.event_id == event_id; });
    if (it->second.empty())
        m_shared->listeners.erase(it);
}

void EventHub::emit(std::string event, Json payload)
{
    enqueue(m_shared, std::move(event), std::move(payload));
}

std::string const& EventHub::window_label() const
{
    return m_shared->window_label;
}

void emit_event(std::string_view event, Json payload)
{
    std::shared_ptr<EventHub::Shared> shared;
    {
        std::lock_guard lock(current_lock);
        // Turns the weak pointer into an owner under the lock; the state then survives the enqueue
        // below, which needs only its own queue lock.
        shared = current_hub.lock();
    }
    if (shared)
        enqueue(shared, std::string(event), std::move(payload));
}

bool is_valid_event_name(std::string_view name)
{
    if (name.empty())
        return false;
    // Plain ASCII ranges, independent of the locale: "quillane:menu" passes, while a space, a dot
    // or a byte of a non-ASCII letter fails.
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'
            || c == '/' || c == ':' || c == '_';
        if (!ok)
            return false;
    }
    return true;
}

void add_event_commands(CommandTable& table, EventHub& hub)
{
    table.add({"plugin:event|listen", {{"event", ArgType::Text}, {"handler", ArgType::Integer}},
        [&hub](Args const& args) {
            if (!is_valid_event_name(args.text("event")))
                return Answer::error(messages::invalid_event_name(args.text("event")));
            return Answer::ok(hub.listen(args.text("event"), args.integer("handler")));
        }});
    table.add({"plugin:event|unlisten", {{"event", ArgType::Text}, {"eventId", ArgType::Integer}},
        [&hub](Args const& args) {
            // Needs no name check, since a name nobody subscribed to finds no list.
            hub.unlisten(args.text("event"), args.integer("eventId"));
            return Answer::ok();
        }});
    table.add({"plugin:event|emit", {{"event", ArgType::Text}, {"payload", ArgType::Any, Presence::Optional}},
        [&hub](Args const& args) {
            if (!is_valid_event_name(args.text("event")))
                return Answer::error(messages::invalid_event_name(args.text("event")));
            // A missing payload reaches the listeners as null.
            hub.emit(args.text("event"), args.has("payload") ? args.value("payload") : Json());
            return Answer::ok();
        }});
    table.add({"plugin:event|emit_to",
        {{"target", ArgType::Any}, {"event", ArgType::Text}, {"payload", ArgType::Any, Presence::Optional}},
        [&hub](Args const& args) {
            if (!is_valid_event_name(args.text("event")))
                return Answer::error(messages::invalid_event_name(args.text("event")));
            // The host has one window; an event for any other has nobody to reach.
            if (reaches_window(args.value("target"), hub.window_label()))
                hub.emit(args.text("event"), args.has("payload") ? args.value("payload") : Json());
            return Answer::ok();
        }});
}

}
