#include "command.h"
#include "input_file.h"
#include "convert_fountain.h"
#include "replace_file.h"

#include <quillane/project/limits.h>
#include <quillane/project/project.h>
#include <quillane/script/document_json.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace quillane::cli {

// Reads a project file through the project readers and writes its script document as JSON
// (OUT ending ".json") or the clean project file (OUT ending ".quillane").
int run_convert(std::span<char const* const> args)
{
    if (args.size() != 2) {
        std::fprintf(stderr, "Usage: quillane convert IN.quillane|IN.fountain|IN.spmd OUT.json|OUT.quillane|OUT.fountain\n");
        return 2;
    }
    std::string_view in = args[0];
    std::string_view out = args[1];
    if (converts_fountain(in, out))
        return run_convert_fountain(in, out);
    bool to_document = has_extension(out, ".json");
    if (!has_extension(in, ".quillane") || !(to_document || has_extension(out, ".quillane"))) {
        std::fprintf(stderr, "quillane convert reads .quillane, .fountain or .spmd and writes .json, .quillane or .fountain.\n");
        return 2;
    }
    std::string file_name = std::filesystem::path(in).filename().string();
    auto bytes = read_head(args[0]);
    if (!bytes) {
        std::fprintf(stderr, "quillane: could not read %s.\n", args[0]);
        return 1;
    }
    auto project = project::read_project(*bytes);
    if (!project) {
        std::fprintf(stderr, "%s\n", project::could_not_open(file_name, project.error()).c_str());
        return 1;
    }
    std::string text = to_document ? script::document_json_text(*project.value().document)
                                   : project::project_text(project.value());
    if (!replace_file(std::string(out), text)) {
        std::fprintf(stderr, "quillane: could not write %s; nothing was changed.\n", args[1]);
        return 1;
    }
    return 0;
}

}
