#pragma once

#include <gtk/gtk.h>

#include <filesystem>
#include <optional>

namespace quillane::host {

/// The window's size and whether it was maximised, as the writer left it.
struct WindowShape {
    int width = 0;
    int height = 0;
    bool maximized = false;

    bool operator==(WindowShape const&) const = default;
};

/// The shape kept in `file`; nothing when there is none or it is damaged (the window then takes its
/// default size). Sizes below `min` are raised to it.
std::optional<WindowShape> read_window_shape(std::filesystem::path const& file, int min_width, int min_height);

/// Replaces `file` whole (written aside and renamed); whether it reached the disk.
bool write_window_shape(std::filesystem::path const& file, WindowShape const&);

/// Gives the window the shape kept in `file` and keeps its new shape there when the window goes. It is
/// state, not a setting, so it lives in the app's state folder; the unmaximised size is the one kept.
void remember_window_shape(GtkWindow*, std::filesystem::path file, int min_width, int min_height);

}
