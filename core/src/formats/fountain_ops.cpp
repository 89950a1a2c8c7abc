#include <quillane/formats/fountain_reader.h>
#include <quillane/formats/fountain_writer.h>
#include <quillane/formats/sample_script.h>
#include <quillane/op_table.h>
#include <quillane/project/document_check.h>
#include <quillane/project/document_reader.h>
#include <quillane/project/limits.h>
#include <quillane/project/messages.h>
#include <quillane/script/document_json.h>
#include <quillane/workspace/workspace.h>

namespace quillane {

namespace {

using script::FormatId;

// An imported script takes the open document's format, except that a two-column commercial has no
// place for screenplay elements and imports as a feature.
std::optional<FormatId> import_format(Workspace& workspace, Args const& args)
{
    if (auto given = args.optional_text("format"))
        return script::format_id_from_text(*given);
    FormatId current = workspace.document()->format;
    return current == FormatId::Commercial ? FormatId::Feature : current;
}

// The reader never fails, but what it makes must still pass the document reader (a scene number too
// long for the model, more blocks than a document holds).
Reply checked_document_reply(script::DocumentPtr document, std::optional<std::string> const& file_name)
{
    auto checked = project::check_document(std::move(document));
    if (!checked) {
        if (file_name)
            return Reply::error(project::messages::could_not_open(*file_name, checked.error()));
        return Reply::error(checked.error());
    }
    return Reply::ok(Json(script::document_to_json(*checked.value())));
}

Reply read_fountain_op(Workspace& workspace, Args const& args)
{
    auto const& text = args.text("text");
    auto file_name = args.optional_text("fileName");
    if (text.size() > project::max_file_bytes)
        return Reply::error(std::string(project::messages::file_too_large));
    auto format = import_format(workspace, args);
    if (!format)
        return Reply::error(std::string(project::messages::unknown_format));
    auto document = formats::read_fountain(text, workspace.ids(), *format);
    return checked_document_reply(document, file_name);
}

Reply write_fountain_op(Workspace& workspace, Args const& args)
{
    if (!args.has("document"))
        return Reply::ok(formats::write_fountain(*workspace.document()));
    auto read = project::read_document(text::OrderedJson(args.object("document")));
    if (!read)
        return Reply::error(read.error());
    return Reply::ok(formats::write_fountain(*read.value()));
}

Reply read_sample_script_op(Workspace& workspace, Args const&)
{
    return checked_document_reply(formats::read_sample_script(workspace.ids()), std::nullopt);
}

}

void add_fountain_ops(OpTable& ops)
{
    ops.add("fountain.read", read_fountain_op);
    ops.add("fountain.write", write_fountain_op);
    ops.add("fountain.readSampleScript", read_sample_script_op);
}

}
