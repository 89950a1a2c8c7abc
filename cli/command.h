#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace quillane::cli {

/// A sub-command of `quillane`: its name, one line for `--help`, and how it runs.
struct Command {
    std::string_view name;
    std::string_view usage;
    std::string_view summary;
    int (*run)(std::span<char const* const> args);
};

/// Every sub-command, in the order `--help` lists them. Each lives in a file of its own name.
std::span<Command const> commands();

/// "Usage: quillane {line}" on standard error; the exit code for a command used wrongly.
int print_usage(std::string_view line);

/// A shoot day's number as typed after --day: a whole number from 1, else nothing.
std::optional<int> day_number_of(std::string_view text);

}
