#include "budget_file.h"
#include "command.h"
#include "input_file.h"
#include "replace_file.h"

#include <quillane/budget/budget.h>
#include <quillane/budget/messages.h>

#include <cstdio>
#include <string_view>
#include <vector>

namespace quillane::cli {

namespace {

constexpr std::string_view line = "report budget|cost-report IN OUT.csv [--week DATE]";

int usage()
{
    std::fprintf(stderr, "Usage: quillane %.*s\n", static_cast<int>(line.size()), line.data());
    return 2;
}

int write(std::string const& path, std::string_view contents)
{
    if (!replace_file(path, contents)) {
        std::fprintf(stderr, "Could not write %s.\n", path.c_str());
        return 1;
    }
    return 0;
}

}

// The budget's reports ("budget", "cost-report"): the first word names the report, as for every report.
int run_budget_report(std::span<char const* const> args)
{
    std::vector<std::string_view> words;
    std::optional<std::string_view> week;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        if (arg == "--week" && i + 1 < args.size())
            week = args[++i];
        else if (arg.starts_with("--"))
            return usage();
        else
            words.push_back(arg);
    }
    if (words.size() != 3)
        return usage();
    std::string_view kind = words[0];
    std::string const out(words[2]);
    if (kind != "budget" && kind != "cost-report")
        return usage();
    if ((kind == "cost-report") != week.has_value())
        return usage();
    if (!has_extension(out, ".csv")) {
        std::fprintf(stderr, "quillane report %.*s writes a .csv file.\n", static_cast<int>(kind.size()), kind.data());
        return 2;
    }
    auto opened = read_budget_file("report", words[1]);
    if (!opened)
        return 1;
    if (kind == "budget")
        return write(out, budget::budget_csv(opened->budget));
    auto report = budget::cost_report(opened->budget, *week);
    if (!report) {
        std::fprintf(stderr, "%s\n", std::string(budget::messages::not_a_week).c_str());
        return 2;
    }
    return write(out, budget::cost_report_csv(*report, opened->budget["currency"].get<std::string>()));
}

}
