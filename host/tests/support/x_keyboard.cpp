/*
 * Turns accelerators and plain text into press and release events on the X server, and gives a
 * window the input focus they go to. A test calls focus_window first, then press_keys or
 * type_text. Both look symbols up on the display GDK has open, and run the main loop after
 * sending, so the window can take the keys before the caller checks anything.
 */
#include "x_keyboard.h"

#include "host_window.h"

#include <gtest/gtest.h>

#include <vector>

// After GoogleTest: Xlib's macros (None, Bool) break its headers.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <gdk/gdkx.h>

namespace quillane::host::testing {

namespace {

Display* x_display()
{
    return GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
}

// A key code names a key, not a character: a symbol that needs Shift comes out as the key's
// unshifted one unless the caller holds Shift.
void send_key(KeySym symbol, bool down)
{
    KeyCode code = XKeysymToKeycode(x_display(), symbol);
    if (code == 0) {
        ADD_FAILURE() << "no key on this keyboard gives " << XKeysymToString(symbol);
        return;
    }
    XTestFakeKeyEvent(x_display(), code, down ? True : False, CurrentTime);
}

// Lets GTK and the web view take what the X server delivers.
void settle()
{
    XSync(x_display(), False);
    spin_for(30);
}

KeySym symbol_of_char(char c)
{
    switch (c) {
    case ' ': return XK_space;
    case '.': return XK_period;
    case ',': return XK_comma;
    default: return static_cast<KeySym>(static_cast<unsigned char>(c)); // Latin-1 keysyms are the characters
    }
}

}

bool focus_window(GtkWindow* window)
{
    gtk_window_present(window);
    // X refuses the focus to a window that is not viewable, so mapping has to come first.
    if (!spin_until([&] { return gtk_widget_get_mapped(GTK_WIDGET(window)); }))
        return false;
    // No window manager under the virtual display: hand the focus over as one would.
    GdkWindow* surface = gtk_widget_get_window(GTK_WIDGET(window));
    XSetInputFocus(x_display(), GDK_WINDOW_XID(surface), RevertToParent, CurrentTime);
    XSync(x_display(), False);
    return spin_until([&] { return gtk_window_is_active(window) == TRUE; }, 5000);
}

void press_keys(std::string const& accelerator)
{
    guint key = 0;
    GdkModifierType modifiers {};
    gtk_accelerator_parse(accelerator.c_str(), &key, &modifiers);
    if (key == 0) {
        ADD_FAILURE() << "not a key: " << accelerator;
        return;
    }
    std::vector<KeySym> held;
    if (modifiers & GDK_CONTROL_MASK)
        held.push_back(XK_Control_L);
    if (modifiers & GDK_MOD1_MASK)
        held.push_back(XK_Alt_L);
    if (modifiers & GDK_SHIFT_MASK)
        held.push_back(XK_Shift_L);
    for (KeySym modifier : held)
        send_key(modifier, true);
    send_key(key, true);
    send_key(key, false);
    // Released in reverse: "<Control><Shift>g" sends Control, Shift and g down, then g, Shift and
    // Control up, so no modifier stays down for the next call.
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        send_key(*it, false);
    settle();
}

void type_text(std::string const& text)
{
    for (char c : text) {
        KeySym symbol = symbol_of_char(c);
        send_key(symbol, true);
        send_key(symbol, false);
        settle();
    }
}

}
