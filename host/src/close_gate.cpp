/*
 * Holds back a window's delete-event until the page answers or a timer runs out. The first close
 * request emits an event and starts the timer; `release`, reached from the page's command or the
 * time-out, sets a flag and closes the window again, and that second delete-event passes.
 */
#include "close_gate.h"

namespace quillane::host {

namespace {

constexpr char const* close_requested = "window-close-requested";

}

CloseGate::CloseGate(EventHub& events)
    : m_events(events)
{
}

CloseGate::~CloseGate()
{
    detach();
}

void CloseGate::attach(GtkWindow* window)
{
    detach();
    m_window = window;
    m_released = false;
    // If GTK destroys the window first, the weak pointer sets m_window to null, and `detach` and
    // `release` then skip it.
    g_object_add_weak_pointer(G_OBJECT(m_window), reinterpret_cast<gpointer*>(&m_window));
    m_handler = g_signal_connect(m_window, "delete-event", G_CALLBACK(on_delete), this);
}

void CloseGate::detach()
{
    if (m_timer)
        g_source_remove(m_timer);
    m_timer = 0;
    if (m_window) {
        g_signal_handler_disconnect(m_window, m_handler);
        g_object_remove_weak_pointer(G_OBJECT(m_window), reinterpret_cast<gpointer*>(&m_window));
    }
    m_window = nullptr;
    m_handler = 0;
}

void CloseGate::release()
{
    if (m_timer)
        g_source_remove(m_timer);
    m_timer = 0;
    // Set before closing, because gtk_window_close raises delete-event again and on_delete must
    // let that one through.
    m_released = true;
    if (m_window)
        gtk_window_close(m_window);
}

void CloseGate::keep_open()
{
    if (m_timer)
        g_source_remove(m_timer);
    m_timer = 0;
}

gboolean CloseGate::on_delete(GtkWidget*, GdkEvent*, gpointer data)
{
    auto& gate = *static_cast<CloseGate*>(data);
    if (gate.m_released || !gate.m_events.has_listeners(close_requested))
        return FALSE;
    // Asked once; a second click on the close button while the page finishes changes nothing.
    if (!gate.m_timer) {
        gate.m_events.emit(close_requested, nullptr);
        gate.m_timer = g_timeout_add(wait_ms, on_timeout, &gate);
    }
    return TRUE;
}

gboolean CloseGate::on_timeout(gpointer data)
{
    auto& gate = *static_cast<CloseGate*>(data);
    // G_SOURCE_REMOVE already ends this source, so the id is cleared first to keep `release` from
    // removing it too.
    gate.m_timer = 0;
    gate.release();
    return G_SOURCE_REMOVE;
}

void add_window_commands(CommandTable& table, CloseGate& gate)
{
    table.add({"plugin:window|close_ready", {}, [&gate](Args const&) {
        gate.release();
        return Answer::ok();
    }});
    table.add({"plugin:window|keep_open", {}, [&gate](Args const&) {
        gate.keep_open();
        return Answer::ok();
    }});
}

}
