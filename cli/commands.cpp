#include "command.h"

#include <array>

namespace quillane::cli {

int run_version(std::span<char const* const> args);
int run_convert(std::span<char const* const> args);

std::span<Command const> commands()
{
    static constexpr std::array table {
        Command { "version", "version", "print the version of the program and its core", run_version },
        Command { "convert", "convert IN.quillane OUT.json|OUT.quillane",
            "read a project file and write its script as JSON or the clean project file", run_convert },
    };
    return table;
}

}
