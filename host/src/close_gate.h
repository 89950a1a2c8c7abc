#pragma once

#include "command_table.h"
#include "events.h"

#include <gtk/gtk.h>

namespace quillane::host {

/// Closing the window waits for the page to put its last writes away (the sealed draft, the project
/// save): closing sends the page "window-close-requested" and the window goes once the page answers
/// "plugin:window|close_ready", or after `wait_ms` at most. A page that isn't listening holds nothing. A
/// page that must ask the writer first (work that would be lost) answers "plugin:window|keep_open": the
/// window stays, and the next close asks again.
class CloseGate {
public:
    static constexpr guint wait_ms = 4000;

    explicit CloseGate(EventHub& events);
    ~CloseGate();
    CloseGate(CloseGate const&) = delete;
    CloseGate& operator=(CloseGate const&) = delete;

    void attach(GtkWindow*);
    void detach();

    /// The page is done: the window closes now.
    void release();

    /// The page keeps the window: no time-out closes it.
    void keep_open();

private:
    static gboolean on_delete(GtkWidget*, GdkEvent*, gpointer);
    static gboolean on_timeout(gpointer);

    EventHub& m_events;
    GtkWindow* m_window = nullptr;
    gulong m_handler = 0;
    guint m_timer = 0;
    bool m_released = false;
};

/// "plugin:window|close_ready" and "plugin:window|keep_open".
void add_window_commands(CommandTable&, CloseGate&);

}
