/*
 * Tests that a window's size and maximized flag survive in a small key file, first through the
 * read and write functions alone and then with a real GTK window. The numbers 1024 and 640 passed
 * throughout are the smallest width and height a read may give back. A file that cannot be used
 * reads as no shape at all, which leaves the choice of a default to the caller.
 */
#include "support/host_window.h"

#include "window_memory.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace quillane::host;
using namespace quillane::host::testing;

namespace {

// The random name keeps runs from sharing a folder. Nothing is created until a write, so a fresh
// StateFile also serves as the case of a missing file.
struct StateFile {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("quillane-state-" + std::to_string(g_random_int()));
    std::filesystem::path file = folder / "window.ini";
    ~StateFile() { std::filesystem::remove_all(folder); }

    void write(std::string const& text) const
    {
        std::filesystem::create_directories(folder);
        std::ofstream(file) << text;
    }
};

}

TEST(WindowMemory, a_kept_shape_reads_back_and_a_damaged_one_gives_the_default)
{
    StateFile state;
    EXPECT_EQ(read_window_shape(state.file, 1024, 640), std::nullopt);
    // The folder does not exist yet, so this also needs write_window_shape to create it.
    ASSERT_TRUE(write_window_shape(state.file, {1300, 820, true}));
    EXPECT_EQ(read_window_shape(state.file, 1024, 640), (WindowShape {1300, 820, true}));

    struct Case {
        char const* text;
        std::optional<WindowShape> shape;
    };
    for (Case const& c : {
             // A size that is merely too small is raised to the minimum, 800 x 500 to 1024 x 640.
             // A value that is not a number, negative, far too large or missing discards the whole
             // shape.
             Case {"[Window]\nwidth=800\nheight=500\nmaximized=false\n", WindowShape {1024, 640, false}},
             Case {"[Window]\nwidth=abc\nheight=500\nmaximized=false\n", std::nullopt},
             Case {"[Window]\nwidth=-5\nheight=500\nmaximized=false\n", std::nullopt},
             Case {"[Window]\nwidth=90000\nheight=500\nmaximized=false\n", std::nullopt},
             Case {"[Window]\nwidth=1200\nheight=700\n", std::nullopt},
             Case {"\x01\x02 not a key file", std::nullopt},
         }) {
        state.write(c.text);
        EXPECT_EQ(read_window_shape(state.file, 1024, 640), c.shape) << c.text;
    }
}

// The window opens at the size it was left at, and keeps its new size when it goes.
TEST(WindowMemory, the_window_comes_back_at_the_size_it_was_left)
{
    StateFile state;
    ASSERT_TRUE(write_window_shape(state.file, {1200, 720, false}));
    GtkWidget* widget = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GtkWindow* window = GTK_WINDOW(widget);
    gtk_window_set_default_size(window, 1440, 900);
    gtk_widget_show_all(widget);
    // The window is already shown with a default of 1440 x 900, so reaching 1200 x 720 can only
    // come from the file.
    remember_window_shape(window, state.file, 1024, 640);
    EXPECT_TRUE(spin_until([&] {
        return gtk_widget_get_allocated_width(widget) == 1200 && gtk_widget_get_allocated_height(widget) == 720;
    }));
    gtk_window_resize(window, 1100, 680);
    // The resize takes effect through the main loop; destroying the window before that could leave
    // the old size in the file.
    EXPECT_TRUE(spin_until([&] {
        return gtk_widget_get_allocated_width(widget) == 1100 && gtk_widget_get_allocated_height(widget) == 680;
    }));
    gtk_widget_destroy(widget);
    EXPECT_EQ(read_window_shape(state.file, 1024, 640), (WindowShape {1100, 680, false}));
}
