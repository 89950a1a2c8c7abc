#include "command.h"
#include "script_file.h"

#include <cstdio>

namespace quillane::cli {

// Reads a script in one form and writes it in another, each chosen by the file's extension.
// Nothing is written when the input is refused or the output can't be made.
int run_convert(std::span<char const* const> args)
{
    if (args.size() != 2) {
        std::fprintf(stderr, "Usage: quillane convert IN OUT\n");
        return 2;
    }
    if (!reads_script_file(args[0]) || !writes_script_file(args[1])) {
        std::fprintf(stderr,
            "quillane convert reads .quillane, .json, .fountain, .spmd or .fdx and writes .json, .quillane, .fountain or .fdx.\n");
        return 2;
    }
    auto opened = read_script_file(args[0]);
    if (!opened.project) {
        std::fprintf(stderr, "%s\n", opened.refusal.c_str());
        return 1;
    }
    if (auto failure = write_script_file(args[1], *opened.project)) {
        std::fprintf(stderr, "%s\n", failure->c_str());
        return 1;
    }
    return 0;
}

}
