#include "convert_fountain.h"
#include "input_file.h"
#include "replace_file.h"

#include "native_environment.h"

#include <quillane/formats/fountain_reader.h>
#include <quillane/formats/fountain_writer.h>
#include <quillane/project/document_reader.h>
#include <quillane/project/limits.h>
#include <quillane/project/messages.h>
#include <quillane/project/project.h>
#include <quillane/script/document_json.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace quillane::cli {

namespace {

bool is_fountain_file(std::string_view path)
{
    return has_extension(path, ".fountain") || has_extension(path, ".spmd");
}

struct Input {
    project::Project project;
    std::optional<std::string> refusal;
};

Input read_fountain_file(std::string const& bytes, std::string_view file_name)
{
    if (bytes.size() > project::max_file_bytes)
        return { {}, project::messages::could_not_open(file_name, project::messages::file_too_large) };
    std::string_view text = bytes;
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    NativeEnvironment environment;
    script::IdMaker ids(environment);
    auto document = formats::read_fountain(text, ids);
    // What the reader makes still has to pass the document reader, like any document from outside.
    auto checked = project::read_document(script::document_to_json(*document));
    if (!checked)
        return { {}, project::messages::could_not_open(file_name, checked.error()) };
    project::Project project;
    project.document = checked.take();
    project.production = project::empty_production_record();
    project.budget = project::empty_budget_record();
    return { std::move(project), std::nullopt };
}

}

bool converts_fountain(std::string_view in, std::string_view out)
{
    return is_fountain_file(in) || has_extension(out, ".fountain");
}

int run_convert_fountain(std::string_view in, std::string_view out)
{
    bool const from_fountain = is_fountain_file(in);
    bool const known_output
        = has_extension(out, ".fountain") || has_extension(out, ".json") || has_extension(out, ".quillane");
    if (!(from_fountain || has_extension(in, ".quillane")) || !known_output) {
        std::fprintf(stderr, "quillane convert reads .quillane, .fountain or .spmd and writes .json, .quillane or .fountain.\n");
        return 2;
    }
    std::string file_name = std::filesystem::path(in).filename().string();
    auto bytes = read_head(in);
    if (!bytes) {
        std::fprintf(stderr, "quillane: could not read %.*s.\n", static_cast<int>(in.size()), in.data());
        return 1;
    }

    Input input;
    if (from_fountain) {
        input = read_fountain_file(*bytes, file_name);
    } else if (auto project = project::read_project(*bytes)) {
        input.project = project.take();
    } else {
        input.refusal = project::could_not_open(file_name, project.error());
    }
    if (input.refusal) {
        std::fprintf(stderr, "%s\n", input.refusal->c_str());
        return 1;
    }

    script::Document const& document = *input.project.document;
    std::string text = has_extension(out, ".fountain") ? formats::write_fountain(document)
        : has_extension(out, ".json")                  ? script::document_json_text(document)
                                                       : project::project_text(input.project);
    if (!replace_file(std::string(out), text)) {
        std::fprintf(stderr, "quillane: could not write %.*s; nothing was changed.\n", static_cast<int>(out.size()),
            out.data());
        return 1;
    }
    return 0;
}

}
