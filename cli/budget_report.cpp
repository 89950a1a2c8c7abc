/*
 * Writes a budget as CSV, a week's cost report as CSV, or one person's deal memo as PDF.
 * run_budget_report sorts out the words and options, then sends a deal memo to its own function
 * and handles the two CSV reports itself. Each path reads its input with read_budget_file, builds
 * the whole report in memory and hands it to write, whose result becomes the exit code.
 */
#include "budget_file.h"
#include "command.h"
#include "input_file.h"
#include "replace_file.h"

#include "native_environment.h"

#include <quillane/budget/budget.h>
#include <quillane/budget/deal_memo.h>
#include <quillane/budget/messages.h>

#include <cstdio>
#include <string_view>
#include <vector>

namespace quillane::cli {

namespace {

using budget::OrderedJson;

constexpr std::string_view line = "report budget|cost-report IN OUT.csv [--week DATE] | report deal-memo IN OUT.pdf --contact ID";

int usage()
{
    std::fprintf(stderr, "Usage: quillane %.*s\n", static_cast<int>(line.size()), line.data());
    return 2;
}

// Takes the contents with their length, so a PDF with zero bytes in it passes through whole.
int write(std::string const& path, std::string_view contents)
{
    if (!replace_file(path, contents)) {
        std::fprintf(stderr, "Could not write %s.\n", path.c_str());
        return 1;
    }
    return 0;
}

// One person's deal memo, from a project: their contact, their deal and the board's shoot dates.
int deal_memo(std::string_view in, std::string const& out, std::string_view contact_id)
{
    if (!has_extension(out, ".pdf")) {
        std::fprintf(stderr, "quillane report deal-memo writes a .pdf file.\n");
        return 2;
    }
    auto opened = read_budget_file("report", in);
    if (!opened)
        return 1;
    if (!opened->project) {
        std::fprintf(stderr, "quillane report deal-memo needs a project: a bare budget has no people.\n");
        return 2;
    }
    auto const& production = opened->project->production;
    OrderedJson const* contact = nullptr;
    // The loop doesn't stop at a match, so if two contacts shared an id the last would be used.
    // The pointer leads into opened, which must outlive it. at() throws when a key is missing,
    // where operator[] on const JSON would be undefined.
    for (auto const& one : production.at("contacts"))
        if (one.at("id") == contact_id)
            contact = &one;
    if (!contact) {
        std::fprintf(stderr, "There is no one with the id %.*s in the project.\n", static_cast<int>(contact_id.size()), contact_id.data());
        return 1;
    }
    // Stays null when the budget has no "deals" or none for this contact. Unlike a missing contact
    // this isn't an error: the null is passed on to deal_memo_pdf.
    OrderedJson const* deal = nullptr;
    if (auto deals = opened->budget.find("deals"); deals != opened->budget.end())
        for (auto const& one : *deals)
            if (one.at("contactId") == contact_id)
                deal = &one;
    NativeEnvironment environment;
    auto const& document = *opened->project->document;
    Bytes bytes = budget::deal_memo_pdf(*contact, deal, document.title_page.title.value_or(""),
        budget::shoot_dates(production, opened->scenes), opened->budget.at("currency").get<std::string>(), environment);
    return write(out, std::string_view(reinterpret_cast<char const*>(bytes.data()), bytes.size()));
}

}

// The budget's reports ("budget", "cost-report"): the first word names the report, as for every report.
int run_budget_report(std::span<char const* const> args)
{
    std::vector<std::string_view> words;
    std::optional<std::string_view> week, contact_id;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        if (arg == "--week" && i + 1 < args.size())
            week = args[++i];
        else if (arg == "--contact" && i + 1 < args.size())
            contact_id = args[++i];
        else if (arg.starts_with("--"))
            return usage();
        else
            words.push_back(arg);
    }
    // Exactly the report's name, IN and OUT, in that order; options may stand anywhere between
    // them.
    if (words.size() != 3)
        return usage();
    std::string_view kind = words[0];
    std::string const out(words[2]);
    if (kind != "budget" && kind != "cost-report" && kind != "deal-memo")
        return usage();
    // Each != is true when the report and its option don't go together, so it catches an option
    // that is missing as well as one that is out of place: "budget" with --week gives false !=
    // true and is refused. Below this line week holds a value for a cost report and contact_id for
    // a deal memo, so both can be dereferenced without another test.
    if ((kind == "cost-report") != week.has_value() || (kind == "deal-memo") != contact_id.has_value())
        return usage();
    if (kind == "deal-memo")
        return deal_memo(words[1], out, *contact_id);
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
    // No report means the --week value was turned down. That is a mistake in the arguments, hence
    // 2 and not 1.
    if (!report) {
        std::fprintf(stderr, "%s\n", std::string(budget::messages::not_a_week).c_str());
        return 2;
    }
    return write(out, budget::cost_report_csv(*report, opened->budget["currency"].get<std::string>()));
}

}
