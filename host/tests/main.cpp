#include <gtest/gtest.h>
#include <gtk/gtk.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // The window tests need a display; the others run without one.
    if (!gtk_init_check(&argc, &argv))
        fprintf(stderr, "host_tests: no display, the window tests will fail\n");
    return RUN_ALL_TESTS();
}
