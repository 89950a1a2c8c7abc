/*
 * Turns a script into a numbered list of its scenes. The arguments are checked first, then the
 * extension, then the file is read, and scene_list works from the paginated document. An extension
 * that isn't read ends with 2 and a file that can't be opened with 1, each with its sentence on
 * stderr, so stdout carries nothing but the list.
 */
#include "command.h"
#include "script_file.h"

#include <quillane/layout/pagination.h>
#include <quillane/production/scene_list.h>

#include <cstdio>
#include <string_view>

namespace quillane::cli {

// Lists the scenes of a script as the production views see them: "{number}. {heading}", or with
// --json the scene list itself.
int run_scenes(std::span<char const* const> args)
{
    bool json = args.size() == 2 && args[1] == std::string_view("--json");
    if (args.size() != 1 && !json) {
        std::fprintf(stderr, "Usage: quillane scenes IN [--json]\n");
        return 2;
    }
    if (!reads_script_file(args[0])) {
        std::fprintf(stderr, "quillane scenes reads .quillane, .json, .fountain, .spmd, .fdx or .pdf.\n");
        return 2;
    }
    auto opened = read_script_file(args[0]);
    if (!opened.project) {
        std::fprintf(stderr, "%s\n", opened.refusal.c_str());
        return 1;
    }
    auto const& document = opened.project->document;
    auto scenes = production::scene_list(*document, layout::paginate(document));
    if (json) {
        // The replace handler writes U+FFFD for broken UTF-8, where dump would throw by default.
        std::printf("%s\n", production::scene_list_json(scenes).dump(-1, ' ', false, text::OrderedJson::error_handler_t::replace).c_str());
        return 0;
    }
    for (std::size_t i = 0; i < scenes.size(); ++i)
        std::printf("%s. %s\n", production::scene_label_number(scenes, i).c_str(), scenes[i].heading.c_str());
    return 0;
}

}
