#include "script_file.h"
#include "input_file.h"

#include "native_environment.h"

#include <quillane/formats/fountain_reader.h>
#include <quillane/formats/fountain_writer.h>
#include <quillane/project/document_reader.h>
#include <quillane/project/limits.h>
#include <quillane/project/messages.h>
#include <quillane/script/document_json.h>

#include <filesystem>

namespace quillane::cli {

namespace {

ScriptFile read_fountain_file(std::string const& bytes, std::string_view file_name)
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

bool is_fountain_file(std::string_view path)
{
    return has_extension(path, ".fountain") || has_extension(path, ".spmd");
}

bool is_script_file(std::string_view path)
{
    return is_fountain_file(path) || has_extension(path, ".quillane");
}

ScriptFile read_script_file(std::string_view path)
{
    std::string file_name = std::filesystem::path(path).filename().string();
    auto bytes = read_head(path);
    if (!bytes)
        return { {}, "quillane: could not read " + std::string(path) + "." };
    if (is_fountain_file(path))
        return read_fountain_file(*bytes, file_name);
    auto project = project::read_project(*bytes);
    if (!project)
        return { {}, project::could_not_open(file_name, project.error()) };
    return { project.take(), std::nullopt };
}

bool is_output_file(std::string_view path)
{
    return has_extension(path, ".fountain") || has_extension(path, ".json") || has_extension(path, ".quillane");
}

std::string script_file_text(project::Project const& project, std::string_view path)
{
    if (has_extension(path, ".fountain"))
        return formats::write_fountain(*project.document);
    if (has_extension(path, ".json"))
        return script::document_json_text(*project.document);
    return project::project_text(project);
}

}
