/*
 * Entry point of the command line: it answers the help and version options itself and hands
 * anything else to the command whose name matches the first argument. The same command table feeds
 * the help text, and a command's return value becomes the exit status.
 */
#include "command.h"

#include <quillane/version.h>

#include <cstdio>
#include <string_view>

namespace {

using namespace quillane;

void print_help()
{
    std::printf("%s %s: write scripts and plan their production.\n\n", product_name.data(), product_version.data());
    std::printf("Usage: quillane <command> [options]\n\nCommands:\n");
    for (auto const& command : cli::commands())
        std::printf("  %-40.*s %.*s\n", static_cast<int>(command.usage.size()), command.usage.data(),
            static_cast<int>(command.summary.size()), command.summary.data());
    std::printf("\nOptions:\n  %-40s %s\n  %-40s %s\n", "--help", "show this help", "--version",
        "print the version");
}

}

int main(int argc, char** argv)
{
    // Leaves out the program name; with argc 0 the count is 0 and doesn't wrap round.
    std::span<char const* const> args(argv + 1, static_cast<std::size_t>(argc > 0 ? argc - 1 : 0));
    // Comparing with a string_view compares the text; two char pointers would compare addresses.
    if (args.empty() || args[0] == std::string_view("--help") || args[0] == std::string_view("-h")) {
        print_help();
        return args.empty() ? 2 : 0;
    }
    if (args[0] == std::string_view("--version")) {
        std::printf("%s\n", product_version.data());
        return 0;
    }
    for (auto const& command : cli::commands()) {
        if (command.name == args[0])
            return command.run(args.subspan(1));
    }
    std::fprintf(stderr, "quillane: there is no command \"%s\". Run quillane --help to see the commands.\n", args[0]);
    return 2;
}
