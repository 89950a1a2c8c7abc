/*
 * Prints a budget's summary, or writes a project whose budget has gained lines, drafted from the
 * script and schedule or made from its deals. Input goes through read_budget_file, which gives a
 * whole project or a bare budget record; the summary works with both, the writing modes need a
 * project. Those modes change the budget inside the project, since that is what gets written,
 * while the summary reads the separate copy beside it.
 */
#include "budget_file.h"
#include "command.h"
#include "script_file.h"

#include "native_environment.h"

#include <quillane/budget/budget.h>
#include <quillane/production/schedule.h>

#include <cstdio>
#include <string_view>
#include <vector>

namespace quillane::cli {

namespace {

using budget::OrderedJson;

// The label is left-aligned in 40 columns and the amount right-aligned in 18. The precision passes
// the label's length, as a string_view need not end in a null byte. A longer label pushes the
// amount to the right and isn't cut.
void print_row(std::string_view label, std::string const& amount)
{
    std::printf("%-40.*s %18s\n", static_cast<int>(label.size()), label.data(), amount.c_str());
}

// Goes through all accounts once per group and matches them by group id, so rows follow the order
// of the groups first and of the accounts within them. A group's label is printed with its first
// account, so a group without accounts prints nothing.
void print_summary(budget::BudgetSummary const& summary, std::string const& currency, std::string const& percent)
{
    auto amount = [&currency](budget::Money money) { return budget::currency_amount(money, currency); };
    for (auto const& group : summary.groups) {
        bool any = false;
        for (auto const& account : summary.accounts) {
            if (account.account.group != group.group.id)
                continue;
            if (!any)
                std::printf("%.*s\n", static_cast<int>(group.group.label.size()), group.group.label.data());
            any = true;
            print_row("  " + std::string(account.account.code) + " " + std::string(account.account.name), amount(account.total));
        }
    }
    print_row("Subtotal", amount(summary.subtotal));
    print_row("Contingency " + percent + "%", amount(summary.contingency));
    print_row("Grand total", amount(summary.grand_total));
    // The escaped bytes are the UTF-8 middle dot.
    if (summary.actual.cents != 0)
        std::printf("%s spent \xC2\xB7 %s left\n", amount(summary.actual).c_str(), amount(summary.remaining).c_str());
    else
        std::printf("Nothing spent yet\n");
}

int write_project(std::string_view path, project::Project const& project)
{
    if (auto failure = write_script_file(path, project)) {
        std::fprintf(stderr, "%s\n", failure->c_str());
        return 1;
    }
    return 0;
}

}

// The budget summary; or a project written with the drafted estimate, or with lines for its deals.
int run_budget(std::span<char const* const> args)
{
    constexpr std::string_view line = "budget IN [--json] [--draft OUT.quillane | --deals OUT.quillane]";
    std::vector<std::string_view> files;
    bool json = false;
    std::optional<std::string_view> draft, deals;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        if (arg == "--json")
            json = true;
        else if (arg == "--draft" && i + 1 < args.size())
            draft = args[++i];
        else if (arg == "--deals" && i + 1 < args.size())
            deals = args[++i];
        else if (arg.starts_with("--"))
            return print_usage(line);
        else
            files.push_back(arg);
    }
    // --json belongs to the summary alone, so it is refused beside --draft or --deals, as are
    // those two together.
    if (files.size() != 1 || (draft && deals) || ((draft || deals) && json))
        return print_usage(line);
    // Whichever output was given, so that the checks both writing modes share are made once.
    std::optional<std::string_view> out = draft ? draft : deals;
    if (out && !out->ends_with(".quillane")) {
        std::fprintf(stderr, "quillane budget writes a .quillane project.\n");
        return 2;
    }
    // The reason has already been printed by read_budget_file; only the exit code is left to give.
    auto opened = read_budget_file("budget", files[0]);
    if (!opened)
        return 1;
    if (out && !opened->project) {
        std::fprintf(stderr, "quillane budget %s needs a project: a bare budget has no script, board or people.\n",
            draft ? "--draft" : "--deals");
        return 2;
    }

    if (draft) {
        auto& project = *opened->project;
        // On a non-const object operator[] adds a missing key as null, and null counts as empty,
        // so a budget without "lines" can be drafted too.
        if (!project.budget["lines"].empty()) {
            std::fprintf(stderr, "The budget has lines already: a draft only fills an empty estimate.\n");
            return 1;
        }
        NativeEnvironment environment;
        auto board = production::shoot_days(project.production, opened->scenes).schedule;
        project.budget["lines"] = budget::draft_lines(opened->scenes, project.production, board, environment);
        return write_project(*draft, project);
    }
    if (deals) {
        auto& project = *opened->project;
        NativeEnvironment environment;
        script::IdMaker ids(environment);
        auto added = budget::lines_from_deals(project.budget, project.production["contacts"],
            budget::deal_days(project.production, opened->scenes), ids);
        // Tests the total before anything is added, so a refusal writes no file. With 9,990 lines
        // kept, 10 more make exactly 10,000 and pass; 11 more are refused.
        if (project.budget["lines"].size() + added.size() > 10'000) {
            std::fprintf(stderr, "The budget can't take %zu more lines: it keeps at most 10,000.\n", added.size());
            return 1;
        }
        for (auto& one : added)
            project.budget["lines"].push_back(std::move(one));
        std::printf("Added %zu %s from the deals.\n", added.size(), added.size() == 1 ? "line" : "lines");
        return write_project(*deals, project);
    }

    auto summary = budget::budget_summary(opened->budget);
    if (json) {
        std::printf("%s\n", budget::summary_json(summary).dump(-1, ' ', false, OrderedJson::error_handler_t::replace).c_str());
        return 0;
    }
    print_summary(summary, opened->budget["currency"].get<std::string>(), budget::number_text(opened->budget["contingencyPct"]));
    return 0;
}

}
