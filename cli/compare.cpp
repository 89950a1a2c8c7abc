/*
 * Compares two drafts of a script and prints what changed scene by scene, or the whole comparison
 * as JSON. Both files are opened, compare_drafts pairs them up, and the entries it returns drive
 * both the printout and the exit code. print_entry shows one entry with its changed lines, using
 * kind_label for the heading and runs_text for the word diff.
 */
#include "command.h"
#include "script_file.h"

#include <quillane/formats/compare.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace quillane::cli {

namespace {

using formats::ChangeMark;

char const* kind_label(ChangeMark mark)
{
    switch (mark) {
    case ChangeMark::Same:
        return "Same";
    case ChangeMark::Changed:
        return "Rewritten";
    case ChangeMark::Added:
        return "New";
    case ChangeMark::Cut:
        return "Cut";
    }
    // Reached only by a value outside the enum. With no default case above, compilers can warn
    // when a new mark is added without a label.
    return "Same";
}

// A changed line as a word diff: cut words in [-…-], added ones in {+…+}.
std::string runs_text(std::vector<formats::WordRun> const& runs)
{
    std::string out;
    for (auto const& run : runs) {
        // Puts one space between runs: "the", a cut "old" and an added "new" give "the [-old-]
        // {+new+}".
        if (!out.empty())
            out += ' ';
        if (run.mark == ChangeMark::Cut)
            out += "[-" + run.text + "-]";
        else if (run.mark == ChangeMark::Added)
            out += "{+" + run.text + "+}";
        else
            out += run.text;
    }
    return out;
}

void print_entry(formats::ComparisonEntry const& entry)
{
    // Builds, for example, "Rewritten 12. INT. KITCHEN"; without a scene number it is "Rewritten
    // INT. KITCHEN".
    std::string title = kind_label(entry.mark);
    if (entry.number)
        title += ' ' + *entry.number + '.';
    title += ' ' + entry.heading;
    std::printf("\n%s\n", title.c_str());
    // Comes before the return for unchanged entries, so an old heading is shown whatever the
    // entry's mark.
    if (entry.old_heading)
        std::printf("  Was %s\n", entry.old_heading->c_str());
    if (entry.mark == ChangeMark::Same)
        return;
    for (auto const& line : entry.lines) {
        switch (line.mark) {
        // Unchanged lines of a changed scene are passed over, so only the differences are listed.
        case ChangeMark::Same:
            break;
        case ChangeMark::Changed:
            std::printf("  ~ %s\n", runs_text(line.runs).c_str());
            break;
        case ChangeMark::Added:
            std::printf("  + %s\n", line.text.c_str());
            break;
        case ChangeMark::Cut:
            std::printf("  - %s\n", line.text.c_str());
            break;
        }
    }
}

// Decides the exit code. A comparison with no entries counts as the same.
bool all_same(formats::Comparison const& comparison)
{
    for (auto const& entry : comparison.entries) {
        if (entry.mark != ChangeMark::Same)
            return false;
    }
    return true;
}

}

// Compares an earlier draft A with a later one B: the counts and every entry, or with --json the
// comparison as the core gives it. Exits 0 when the drafts are the same, 1 when they differ, 2 when
// either can't be read.
int run_compare(std::span<char const* const> args)
{
    bool json = args.size() == 3 && args[2] == std::string_view("--json");
    if (args.size() != 2 && !json) {
        std::fprintf(stderr, "Usage: quillane compare A B [--json]\n");
        return 2;
    }
    // Both names are checked before either file is opened, so a wrong second name costs no
    // reading.
    for (std::size_t i = 0; i < 2; ++i) {
        if (!reads_script_file(args[i])) {
            std::fprintf(stderr, "quillane compare reads .quillane, .json, .fountain, .spmd or .fdx.\n");
            return 2;
        }
    }
    auto earlier = read_script_file(args[0]);
    if (!earlier.project) {
        std::fprintf(stderr, "%s\n", earlier.read_refusal.c_str());
        // A failed read gives 2 here, not 1 as in the other commands, because 1 already means that
        // the drafts differ.
        return 2;
    }
    auto later = read_script_file(args[1]);
    if (!later.project) {
        std::fprintf(stderr, "%s\n", later.read_refusal.c_str());
        return 2;
    }
    auto comparison = formats::compare_drafts(*earlier.project->document, *later.project->document);
    // Settled before printing so that the JSON and the plain form end with the same code.
    int status = all_same(comparison) ? 0 : 1;
    if (json) {
        std::printf("%s\n", formats::comparison_json(comparison).dump(-1, ' ', false, formats::Json::error_handler_t::replace).c_str());
        return status;
    }
    std::printf("%zu rewritten, %zu new, %zu cut, %zu the same; %zu words in, %zu out\n", comparison.changed,
        comparison.added, comparison.cut, comparison.same, comparison.words_added, comparison.words_cut);
    if (status == 0)
        std::printf("The words are the same in both drafts.\n");
    for (auto const& entry : comparison.entries)
        print_entry(entry);
    return status;
}

}
