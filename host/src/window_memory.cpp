/*
 * Restores a window's size and maximised state from a key file and writes them back when the
 * window is destroyed. remember_window_shape applies the stored shape first, then connects three
 * signal handlers that share one Tracked record. Two of them keep the record up to date while the
 * window lives, and the last saves it.
 */
#include "window_memory.h"

#include <algorithm>
#include <memory>
#include <string>

namespace quillane::host {

namespace {

constexpr char const* group = "Window";
// Larger than any screen; a damaged file must not ask for a window the size of a wall.
constexpr int max_side = 16384;

struct Tracked {
    std::filesystem::path file;
    WindowShape shape;
};

void on_size_allocate(GtkWidget* widget, GdkRectangle*, gpointer data)
{
    auto& tracked = *static_cast<Tracked*>(data);
    // A maximised window's size is the screen's; the size to come back to is the one before.
    if (tracked.shape.maximized)
        return;
    gtk_window_get_size(GTK_WINDOW(widget), &tracked.shape.width, &tracked.shape.height);
}

// Returns FALSE so that other handlers of the event still run.
gboolean on_state(GtkWidget*, GdkEventWindowState* event, gpointer data)
{
    static_cast<Tracked*>(data)->shape.maximized = (event->new_window_state & GDK_WINDOW_STATE_MAXIMIZED) != 0;
    return FALSE;
}

void on_destroy(GtkWidget*, gpointer data)
{
    auto const& tracked = *static_cast<Tracked*>(data);
    // A shape without a real size would be refused by read_window_shape, so the old file is left
    // as it is.
    if (tracked.shape.width > 0 && tracked.shape.height > 0)
        write_window_shape(tracked.file, tracked.shape);
}

}

std::optional<WindowShape> read_window_shape(std::filesystem::path const& file, int min_width, int min_height)
{
    GKeyFile* keys = g_key_file_new();
    GError* error = nullptr;
    std::optional<WindowShape> shape;
    if (g_key_file_load_from_file(keys, file.c_str(), G_KEY_FILE_NONE, &error)) {
        GError* width_error = nullptr;
        GError* height_error = nullptr;
        GError* maximized_error = nullptr;
        int width = g_key_file_get_integer(keys, group, "width", &width_error);
        int height = g_key_file_get_integer(keys, group, "height", &height_error);
        bool maximized = g_key_file_get_boolean(keys, group, "maximized", &maximized_error);
        // One missing or unusable value discards the whole shape. With min_width 800, a stored
        // width of 500 comes back as 800, but 20000 gives nothing at all.
        if (!width_error && !height_error && !maximized_error && width > 0 && height > 0 && width <= max_side
            && height <= max_side)
            shape = WindowShape {std::max(width, min_width), std::max(height, min_height), maximized};
        g_clear_error(&width_error);
        g_clear_error(&height_error);
        g_clear_error(&maximized_error);
    }
    g_clear_error(&error);
    g_key_file_free(keys);
    return shape;
}

bool write_window_shape(std::filesystem::path const& file, WindowShape const& shape)
{
    std::error_code ignored;
    // If the folder can't be made, the save below fails and the caller gets false.
    std::filesystem::create_directories(file.parent_path(), ignored);
    GKeyFile* keys = g_key_file_new();
    g_key_file_set_integer(keys, group, "width", shape.width);
    g_key_file_set_integer(keys, group, "height", shape.height);
    g_key_file_set_boolean(keys, group, "maximized", shape.maximized);
    // g_key_file_save_to_file writes a temporary file beside it and renames it over the old one.
    bool saved = g_key_file_save_to_file(keys, file.c_str(), nullptr);
    g_key_file_free(keys);
    return saved;
}

void remember_window_shape(GtkWindow* window, std::filesystem::path file, int min_width, int min_height)
{
    auto tracked = std::make_unique<Tracked>();
    tracked->file = std::move(file);
    if (auto shape = read_window_shape(tracked->file, min_width, min_height)) {
        gtk_window_resize(window, shape->width, shape->height);
        if (shape->maximized)
            gtk_window_maximize(window);
        // A window that opens maximised ignores size changes until it is unmaximised, so the
        // stored size has to be carried over here or closing it would lose that size.
        tracked->shape = *shape;
    } else {
        // With no usable file, the record starts from the window's current size.
        gtk_window_get_size(window, &tracked->shape.width, &tracked->shape.height);
    }
    Tracked* data = tracked.release();
    g_signal_connect(window, "size-allocate", G_CALLBACK(on_size_allocate), data);
    g_signal_connect(window, "window-state-event", G_CALLBACK(on_state), data);
    // Only this connection carries the delete, so the record shared by the three handlers is freed
    // once, when this handler is released.
    g_signal_connect_data(window, "destroy", G_CALLBACK(on_destroy), data,
        [](gpointer data, GClosure*) { delete static_cast<Tracked*>(data); }, GConnectFlags {});
}

}
