/*
 * Turns a project's post-production records, or its script for captions, into one output file. The
 * arguments are sorted into three words and the caption options, checked against the report's name
 * and the output's extension, and only then is the script read and handed to the writer for that
 * report. The writer's whole result goes through write to replace_file, so a failure before that
 * leaves the output path untouched. Exit codes are 0 for a written file, 1 for a refusal or a
 * failed step and 2 for a wrong call.
 */
#include "input_file.h"
#include "replace_file.h"
#include "script_file.h"

#include "native_environment.h"

#include <quillane/layout/pagination.h>
#include <quillane/post/adr.h>
#include <quillane/post/captions.h>
#include <quillane/post/credits.h>
#include <quillane/post/edit_notes.h>
#include <quillane/post/festivals.h>
#include <quillane/post/messages.h>
#include <quillane/post/music_cues.h>
#include <quillane/production/scene_list.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillane::cli {

namespace {

using production::OrderedJson;

constexpr std::string_view line = "report markers IN OUT.edl | report locators IN OUT.txt | report cue-sheet IN OUT.csv|OUT.pdf | "
                                 "report adr|festivals IN OUT.csv | report credits IN OUT.txt|OUT.pdf | "
                                 "report captions IN OUT.srt [--start HH:MM:SS] [--line-length 32|37|42] [--no-speakers]";

int usage()
{
    std::fprintf(stderr, "Usage: quillane %.*s\n", static_cast<int>(line.size()), line.data());
    return 2;
}

int fail(std::string const& sentence)
{
    std::fprintf(stderr, "%s\n", sentence.c_str());
    return 1;
}

int write(std::string const& path, std::string_view contents)
{
    if (!replace_file(path, contents))
        return fail("quillane: could not write " + path + "; nothing was changed.");
    return 0;
}

// Views the bytes as text without copying them; the length goes along, so zero bytes in a PDF
// don't cut it short.
int write(std::string const& path, Bytes const& bytes)
{
    return write(path, std::string_view(reinterpret_cast<char const*>(bytes.data()), bytes.size()));
}

// Gives the named list by reference, or a shared empty array when the key is missing or holds
// something other than an array, so callers need no check of their own. The empty one is static
// because the reference outlives the call.
OrderedJson const& list_of(OrderedJson const& production, char const* name)
{
    static OrderedJson const empty = OrderedJson::array();
    auto found = production.find(name);
    return found != production.end() && found->is_array() ? *found : empty;
}

// `any` records that a caption flag was given at all, even one that repeats a default, so that the
// other reports can refuse it.
struct CaptionFlags {
    post::CaptionOptions options;
    bool any = false;
};

}

bool is_post_report(std::string_view name)
{
    return name == "markers" || name == "locators" || name == "cue-sheet" || name == "adr" || name == "festivals"
        || name == "captions" || name == "credits";
}

// The lists of editing, sound and delivery, written for the tools that read them.
int run_post_report(std::span<char const* const> args)
{
    std::vector<std::string_view> words;
    CaptionFlags captions;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        if (arg == "--start" && i + 1 < args.size()) {
            // A value that isn't a start time gets its own sentence and exit code 1, unlike the
            // usage line that other bad flags get.
            auto start = post::caption_start(args[++i]);
            if (!start)
                return fail(std::string(post::messages::not_a_start));
            captions.options.start = *start;
            captions.any = true;
        } else if (arg == "--line-length" && i + 1 < args.size()) {
            std::string_view value = args[++i];
            // Only these three texts pass, so std::stoi below can't throw.
            if (value != "32" && value != "37" && value != "42")
                return usage();
            captions.options.line_length = std::stoi(std::string(value));
            captions.any = true;
        } else if (arg == "--no-speakers") {
            captions.options.name_speakers = false;
            captions.any = true;
        } else if (arg.starts_with("--")) {
            return usage();
        } else {
            words.push_back(arg);
        }
    }
    if (words.size() != 3 || !is_post_report(words[0]) || (captions.any && words[0] != "captions"))
        return usage();
    std::string_view const kind = words[0];
    std::string const out(words[2]);
    std::vector<std::string_view> extensions;
    if (kind == "markers")
        extensions = { ".edl" };
    else if (kind == "locators")
        extensions = { ".txt" };
    else if (kind == "captions")
        extensions = { ".srt" };
    else if (kind == "cue-sheet")
        extensions = { ".csv", ".pdf" };
    else if (kind == "credits")
        extensions = { ".txt", ".pdf" };
    else
        extensions = { ".csv" };
    // Stays empty when no extension fits. Otherwise it holds the one that matched, which later
    // chooses between text and PDF for cue-sheet and credits.
    std::string_view extension;
    for (auto one : extensions)
        if (has_extension(out, one))
            extension = one;
    if (extension.empty()) {
        std::string names;
        // For cue-sheet this builds ".csv or .pdf".
        for (std::size_t i = 0; i < extensions.size(); ++i)
            names += (i ? " or " : "") + std::string(extensions[i]);
        std::fprintf(stderr, "quillane report %.*s writes a %s file.\n", static_cast<int>(kind.size()), kind.data(), names.c_str());
        return 2;
    }
    if (!reads_script_file(words[1])) {
        std::fprintf(stderr, "quillane report reads .quillane, .json, .fountain, .spmd, .fdx or .pdf.\n");
        return 2;
    }
    auto opened = read_script_file(words[1]);
    if (!opened.project)
        return fail(opened.refusal);
    auto const& project = *opened.project;
    // This local shares its name with the namespace; production:: below still finds the namespace,
    // because lookup before :: ignores variables.
    auto const& production = project.production;
    std::string const title = project.document->title_page.title.value_or("");
    NativeEnvironment environment;

    if (kind == "markers")
        return write(out, post::markers_edl(list_of(production, "editNotes"), title));
    if (kind == "locators")
        return write(out, post::locators_text(list_of(production, "editNotes")));
    if (kind == "adr")
        return write(out, post::adr_csv(list_of(production, "adr")));
    if (kind == "festivals")
        return write(out, post::festival_csv(list_of(production, "festivals")));
    // Captions are made from the script itself, not from a list in the production record.
    if (kind == "captions")
        return write(out, post::subrip(post::captions(*project.document, captions.options)));
    if (kind == "cue-sheet") {
        if (extension == ".csv")
            return write(out, post::cue_sheet_csv(list_of(production, "musicCues")));
        // A throw while the PDF is made comes before write runs, so the output path keeps what it
        // had.
        try {
            return write(out, post::cue_sheet_pdf(list_of(production, "musicCues"), title, environment));
        } catch (std::exception const&) {
            return fail(std::string(post::messages::cue_sheet_pdf_failed));
        }
    }
    // A project without credits yet gets them drafted from its cast and crew, as the view's first button does.
    OrderedJson sections = list_of(production, "credits");
    // Only credits gets this far: is_post_report lets seven names in and the other six have
    // returned. `sections` is a copy, so adding the drafted ones leaves the project's own record
    // as it was.
    if (sections.empty()) {
        auto scenes = production::scene_list(*project.document, layout::paginate(project.document));
        for (auto& section : post::draft_credits(production, post::speaking_in_order(scenes)))
            sections.push_back(std::move(section));
    }
    if (extension == ".txt")
        return write(out, post::credits_text(sections));
    try {
        return write(out, post::credits_pdf(sections, title, environment));
    } catch (std::exception const&) {
        return fail(std::string(post::messages::credits_pdf_failed));
    }
}

}
