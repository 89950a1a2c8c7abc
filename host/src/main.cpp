/*
 * Hands the arguments to run_desktop and returns its result as exit status.
 */
#include "application.h"

int main(int argc, char** argv)
{
    return quillane::host::run_desktop(argc, argv);
}
