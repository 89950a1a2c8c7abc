#include "command.h"

#include <array>

namespace quillane::cli {

int run_version(std::span<char const* const> args);

std::span<Command const> commands()
{
    static constexpr std::array table {
        Command { "version", "version", "print the version of the program and its core", run_version },
    };
    return table;
}

}
