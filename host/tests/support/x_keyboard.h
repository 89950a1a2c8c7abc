#pragma once

// Real key presses for the window under test: through the X server's XTest extension, so they reach GTK
// exactly as a keyboard's would (the window's accelerators, then the focused widget).
#include <gtk/gtk.h>

#include <string>

namespace quillane::host::testing {

/// Gives `window` the X input focus and waits until GTK sees it active; whether it did.
bool focus_window(GtkWindow* window);

/// Presses and releases one key with modifiers held, written as GTK writes accelerators
/// ("<Control>g", "<Control><Shift>g", "BackSpace"), then lets the main loop take the events.
void press_keys(std::string const& accelerator);

/// Types plain text (lower-case letters, digits, space and a few punctuation marks) key by key.
void type_text(std::string const& text);

}
