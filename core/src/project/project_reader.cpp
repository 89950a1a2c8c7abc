/*
 * Turns the text of a saved project into a Project, or into an error that says why it can't be
 * opened. read_project goes in stages: size, JSON syntax, the app mark, then the parts one after
 * another. The first failure ends the read, so a half-filled Project is never returned.
 * could_not_open then makes the message out of that error and the file name.
 */
#include <quillane/production/production.h>
#include <quillane/project/document_reader.h>
#include <quillane/project/limits.h>
#include <quillane/project/messages.h>
#include <quillane/project/project.h>

namespace quillane::project {

namespace {

using text::OrderedJson;
using Result = ReadResult<Project, ProjectReadError>;

Result refused(std::string_view reason)
{
    return Result::failure({ ProjectReadError::Kind::Refused, std::string(reason) });
}

}

ReadResult<Project, ProjectReadError> read_project(std::string_view text)
{
    // Tested ahead of the parse, so an oversized text is refused without the cost of parsing it.
    if (text.size() > max_file_bytes)
        return refused(messages::file_too_large);
    auto value = text::parse_json(text);
    if (!value)
        return Result::failure({ ProjectReadError::Kind::Unreadable, {} });
    // A value that isn't an object gets end() here, so the next test refuses it without reading
    // through the iterator.
    auto app = value->is_object() ? value->find("app") : value->end();
    if (app == value->end() || *app != "quillane")
        return refused(messages::not_a_project);

    // The pointer reaches into value itself, so moving from it empties that one part and leaves
    // the others, such as later, readable.
    auto part = [&](char const* key) -> OrderedJson* {
        auto found = value->find(key);
        return found == value->end() ? nullptr : &*found;
    };
    Project project;
    auto document = read_document(part("document") ? *part("document") : OrderedJson());
    if (!document)
        return refused(document.error());
    project.document = document.take();
    if (auto const* previs = part("previs")) {
        auto read = read_previs(*previs);
        if (!read)
            return refused(read.error());
        project.previs = read.take();
    }
    // The parsed text is not needed after this, so the records' fields are moved out of it.
    project.production = production::read_production(part("production") ? std::move(*part("production")) : OrderedJson());
    project.budget = production::read_budget(part("budget") ? std::move(*part("budget")) : OrderedJson());
    production::move_paperwork(project.production, project.budget);
    if (auto const* later = part("later")) {
        auto read = read_later_list(*later);
        if (!read)
            return refused(read.error());
        project.later = read.take();
    }
    return project;
}

std::string could_not_open(std::string_view file_name, ProjectReadError const& error)
{
    // An unreadable text carries an empty reason, so its message is built from the file name
    // alone.
    if (error.kind == ProjectReadError::Kind::Unreadable)
        return messages::could_not_open_unreadable(file_name);
    return messages::could_not_open(file_name, error.reason);
}

}
