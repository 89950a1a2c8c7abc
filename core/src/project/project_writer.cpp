/*
 * Builds the JSON of a whole project and the compact text that is saved. project_json fills an
 * ordered object, so the keys come out in the order they are set here, and project_text dumps it
 * on one line.
 */
#include <quillane/production/production.h>
#include <quillane/project/project.h>
#include <quillane/script/document_json.h>

namespace quillane::project {

text::OrderedJson project_json(Project const& project)
{
    // project.document is dereferenced below, so it must not be null.
    text::OrderedJson out = text::OrderedJson::object();
    out["app"] = "quillane";
    out["version"] = 1;
    out["document"] = script::document_to_json(*project.document);
    out["previs"] = previs_json(project.previs);
    // A record that isn't an object is replaced by an empty one, so the key is written either way.
    out["production"] = project.production.is_object() ? project.production : production::empty_production();
    out["budget"] = project.budget.is_object() ? project.budget : production::empty_budget();
    out["later"] = later_list_json(project.later.value_or(LaterList {}));
    return out;
}

std::string project_text(Project const& project)
{
    // A text that came in with broken UTF-8 is written with U+FFFD rather than failing the save.
    return project_json(project).dump(-1, ' ', false, text::OrderedJson::error_handler_t::replace);
}

}
