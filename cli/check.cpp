/*
 * Runs the format checker over a script and prints its issues as text or JSON, or applies the
 * fixes and writes the result to another path. The script is opened once; --fix-all puts the fixed
 * document into the opened project and writes that, while the other two forms leave the project
 * alone and only print. Finding issues is not a failure: the exit code stays 0, so a caller has to
 * look at the output.
 */
#include "command.h"
#include "script_file.h"

#include "native_environment.h"

#include <quillane/checker/check.h>
#include <quillane/checker/issue_json.h>
#include <quillane/checker/messages.h>
#include <quillane/layout/pagination.h>
#include <quillane/text/utf16.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace quillane::cli {

namespace {

constexpr char const* usage = "Usage: quillane check IN.fountain|IN.spmd|IN.quillane [--json | --fix-all OUT.fountain|OUT.json|OUT.quillane]\n";

// "block 18" and the start of its text, or "script" for the whole document.
std::string where(checker::Issue const& issue, script::Document const& document)
{
    if (!issue.block_id)
        return "script";
    // An issue whose block can't be found in this document is shown as "script", like one with no
    // block at all.
    auto at = script::find_block(document.blocks, *issue.block_id);
    if (!at)
        return "script";
    std::string out = "block " + std::to_string(*at + 1);
    std::string_view text = document.blocks[*at]->text;
    // Keeps the first line, then limits it to 40. Without a line break find gives npos, and substr
    // takes the whole text.
    std::string_view shown = text::cut_utf16(text.substr(0, text.find('\n')), 40);
    // Compared with the full text, so the dots appear for later lines as well as for a cut: "Hi"
    // followed by a second line is shown as "Hi...". Text that starts with a line break shows no
    // quote.
    if (!shown.empty())
        out += " \"" + std::string(shown) + (shown.size() < text.size() ? "...\"" : "\"");
    return out;
}

void print_issues(checker::Issues const& issues, script::Document const& document)
{
    if (issues.empty()) {
        std::printf("%s\n", checker::messages::nothing_to_fix.data());
        return;
    }
    // Indexed by the severity's value, and the last line reads 0 as errors, 1 as warnings and 2 as
    // suggestions. A new or reordered severity needs this array and that line changed with it.
    std::size_t counts[3] = {};
    std::size_t fixable = 0;
    for (auto const& issue : issues) {
        ++counts[static_cast<int>(issue.severity)];
        fixable += checker::fixable_by_fix_all(issue);
        std::printf("%s: %s: %s\n", where(issue, document).c_str(), checker::severity_text(issue.severity).data(),
            issue.message.c_str());
        for (auto const& fix : issue.fixes)
            std::printf("    fix: %s%s\n", fix.label.c_str(), fix.review ? " (needs review)" : "");
    }
    auto plural = [](std::size_t n, char const* one, char const* many) { return n == 1 ? one : many; };
    std::printf("%zu %s: %zu %s, %zu %s, %zu %s; %zu fixed by --fix-all\n", issues.size(),
        plural(issues.size(), "issue", "issues"), counts[0], plural(counts[0], "error", "errors"), counts[1],
        plural(counts[1], "warning", "warnings"), counts[2], plural(counts[2], "suggestion", "suggestions"), fixable);
}

}

// Prints the format checker's issues of a script, or writes the script with every safe fix applied.
int run_check(std::span<char const* const> args)
{
    // Options are told by their place, so they must follow IN. The string_view makes == compare
    // the text; two char pointers would be compared by address.
    bool const json = args.size() == 2 && args[1] == std::string_view("--json");
    bool const fix_all = args.size() == 3 && args[1] == std::string_view("--fix-all");
    if (args.size() != 1 && !json && !fix_all) {
        std::fprintf(stderr, "%s", usage);
        return 2;
    }
    // args[2] exists only with --fix-all, so fix_all must be tested before it.
    if (!reads_script_file(args[0]) || (fix_all && !writes_script_file(args[2]))) {
        std::fprintf(stderr,
            "quillane check reads .quillane, .json, .fountain, .spmd, .fdx or .pdf and writes .json, .quillane, .fountain, .fdx or .pdf.\n");
        return 2;
    }
    OpenedScript input = read_script_file(args[0]);
    if (!input.project) {
        std::fprintf(stderr, "%s\n", input.refusal.c_str());
        return 1;
    }
    NativeEnvironment environment;
    script::IdMaker ids(environment);
    script::DocumentPtr const document = input.project->document;

    if (fix_all) {
        checker::FixAllResult result = checker::fix_all(document, ids);
        // fix_all hands its result back as a document of its own, so it has to be put into the
        // project before the write or the old text would be saved.
        input.project->document = result.document;
        if (auto failure = write_script_file(args[2], *input.project)) {
            std::fprintf(stderr, "%s\n", failure->c_str());
            return 1;
        }
        std::printf("%s\n", checker::messages::fixed_problems(result.fixed.size()).c_str());
        return 0;
    }

    checker::Issues issues = checker::check(document, ids);
    if (json) {
        std::printf("%s\n",
            checker::issues_to_json(issues).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace).c_str());
        return 0;
    }
    print_issues(issues, *document);
    return 0;
}

}
