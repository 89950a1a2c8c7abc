#include <quillane/op_table.h>
#include <quillane/production/production.h>
#include <quillane/project/document_reader.h>
#include <quillane/project/file_names.h>
#include <quillane/project/limits.h>
#include <quillane/project/project.h>
#include <quillane/script/document_json.h>
#include <quillane/workspace/workspace.h>

namespace quillane {

namespace {

using text::OrderedJson;

// Door arguments arrive as plain JSON; the readers take the ordered kind the files use.
OrderedJson ordered(Json const& value)
{
    return OrderedJson(value);
}

Json parts_json(project::Project const& project)
{
    Json parts = Json::object();
    parts["document"] = Json(script::document_to_json(*project.document));
    parts["previs"] = Json(project::previs_json(project.previs));
    parts["production"] = Json(project.production);
    parts["budget"] = Json(project.budget);
    if (project.later)
        parts["later"] = Json(project::later_list_json(*project.later));
    return parts;
}

Reply read_project(Workspace&, Args const& args)
{
    auto const& file_name = args.text("fileName");
    auto read = project::read_project(args.text("text"));
    if (!read)
        return Reply::error(project::could_not_open(file_name, read.error()));
    return Reply::ok(parts_json(read.value()));
}

// Opening a project file: its document and planning records replace the current ones as one step,
// and the caller takes the other parts. A refused file changes nothing.
Reply open_project(Workspace& workspace, Args const& args)
{
    auto const& file_name = args.text("fileName");
    auto read = project::read_project(args.text("text"));
    if (!read)
        return Reply::error(project::could_not_open(file_name, read.error()));
    workspace.set_parts({ read.value().document, std::make_shared<OrderedJson const>(read.value().production),
        std::make_shared<OrderedJson const>(read.value().budget) });
    Json parts = parts_json(read.value());
    parts["version"] = workspace.document_version();
    return Reply::ok(std::move(parts));
}

// The workspace's document and planning records with the other parts the caller holds, each checked
// by its reader first; previs and the later list left out are written empty. Records given by the
// caller stand in for the workspace's.
Reply write_project(Workspace& workspace, Args const& args)
{
    project::Project project;
    project.document = workspace.document();
    if (args.has("previs")) {
        auto previs = project::read_previs(ordered(args.object("previs")));
        if (!previs)
            return Reply::error(previs.error());
        project.previs = previs.take();
    }
    project.production = args.has("production") ? production::read_production(ordered(args.object("production")))
                                                 : *workspace.production();
    project.budget = args.has("budget") ? production::read_budget(ordered(args.object("budget"))) : *workspace.budget();
    production::move_paperwork(project.production, project.budget);
    if (args.has("later")) {
        auto later = project::read_later_list(ordered(args.array("later")));
        if (!later)
            return Reply::error(later.error());
        project.later = later.take();
    }
    return Reply::ok(project::project_text(project));
}

// A stored part's text through its reader; text that isn't JSON is refused as the reader refuses
// a value of the wrong shape.
template<typename Read, typename ToJson>
Reply read_part(Args const& args, Read read, ToJson to_json)
{
    auto const& text = args.text("text");
    auto value = text.size() <= project::max_file_bytes ? text::parse_json(text) : std::nullopt;
    auto part = read(value ? *value : OrderedJson());
    if (!part)
        return Reply::error(part.error());
    return Reply::ok(Json(to_json(part.value())));
}

Reply open_document(Workspace& workspace, Args const& args)
{
    auto read = project::read_document_text(args.text("text"));
    if (!read)
        return Reply::error(read.error());
    script::DocumentPtr document = read.take();
    // The same document again (a co-writer's copy of what is here, a file opened twice) is no step
    // to undo.
    bool same = script::same_content(*document, *workspace.document());
    if (!same)
        workspace.set_document(std::move(document));
    Json out = Json::object();
    if (same)
        out["unchanged"] = true;
    out["document"] = Json(script::document_to_json(*workspace.document()));
    out["version"] = workspace.document_version();
    return Reply::ok(std::move(out));
}

}

void add_project_ops(OpTable& ops)
{
    ops.add("project.read", read_project);
    ops.add("project.open", open_project);
    ops.add("project.write", write_project);
    ops.add("project.readPrevis", [](Workspace&, Args const& args) {
        return read_part(args, project::read_previs, project::previs_json);
    });
    ops.add("project.readLaterList", [](Workspace&, Args const& args) {
        return read_part(args, project::read_later_list, project::later_list_json);
    });
    ops.add("document.open", open_document);
    ops.add("project.name", [](Workspace&, Args const& args) { return Reply::ok(project::project_name(args.text("title"))); });
    ops.add("project.downloadName", [](Workspace&, Args const& args) {
        auto fallback = args.optional_text("fallback");
        return Reply::ok(project::download_name(args.text("title"), fallback ? *fallback : "script"));
    });
}

}
