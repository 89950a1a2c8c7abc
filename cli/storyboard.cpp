/*
 * Prints each scene's panels and running time, as text or as one JSON array. The paginated script
 * gives the scene list, and each scene's id finds its frames and seconds in the project's previs
 * record. One loop serves both forms: text is printed scene by scene, JSON is gathered in out and
 * printed at the end.
 */
#include "script_file.h"

#include <quillane/layout/pagination.h>
#include <quillane/layout/running_time.h>
#include <quillane/previs/board.h>
#include <quillane/production/scene_list.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace quillane::cli {

namespace {

std::string field(previs::OrderedJson const& frame, char const* name)
{
    auto found = frame.find(name);
    if (found == frame.end())
        return {};
    if (found->is_string())
        return found->get<std::string>();
    if (found->is_number())
        return found->dump() + "s";
    return {};
}

}

// The storyboard of a project: each scene's panels in order, with the animatic's running time.
int run_storyboard(std::span<char const* const> args)
{
    // --json counts in second place only. As the single argument it is taken for a path and
    // refused by its extension.
    bool json = args.size() == 2 && args[1] == std::string_view("--json");
    if (args.size() != 1 && !json) {
        std::fprintf(stderr, "Usage: quillane storyboard IN [--json]\n");
        return 2;
    }
    if (!reads_script_file(args[0])) {
        std::fprintf(stderr, "quillane storyboard reads .quillane, .json, .fountain, .spmd, .fdx or .pdf.\n");
        return 2;
    }
    auto opened = read_script_file(args[0]);
    if (!opened.project) {
        std::fprintf(stderr, "%s\n", opened.refusal.c_str());
        return 1;
    }
    auto const& project = *opened.project;
    auto scenes = production::scene_list(*project.document, layout::paginate(project.document));
    previs::OrderedJson out = previs::OrderedJson::array();
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        auto panels = previs::frames_of(project.previs, scenes[i].id);
        double seconds = previs::running_time(project.previs, scenes[i].id);
        std::string number = production::scene_label_number(scenes, i);
        if (json) {
            out.push_back({ { "sceneId", scenes[i].id }, { "number", number }, { "heading", scenes[i].heading }, { "panels", panels },
                { "seconds", seconds }, { "time", layout::time_text(seconds) } });
            continue;
        }
        // \xC2\xB7 is the UTF-8 middle dot. The space after it also ends the escape; a letter from
        // a to f there would be read as part of it.
        std::printf("%s. %s: %zu panel%s \xC2\xB7 animatic %s\n", number.c_str(), scenes[i].heading.c_str(), panels.size(),
            panels.size() == 1 ? "" : "s", layout::time_text(seconds).c_str());
        for (std::size_t p = 0; p < panels.size(); ++p) {
            std::string line = "  " + std::to_string(p + 1);
            for (char const* name : { "shotSize", "movement", "seconds", "caption" })
                if (std::string value = field(panels[p], name); !value.empty())
                    line += "  " + value;
            if (panels[p].contains("assetId"))
                line += "  [image]";
            std::printf("%s\n", line.c_str());
        }
    }
    if (json)
        std::printf("%s\n", out.dump(-1, ' ', false, previs::OrderedJson::error_handler_t::replace).c_str());
    return 0;
}

}
