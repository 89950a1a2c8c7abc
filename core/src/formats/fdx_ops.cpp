#include <quillane/formats/fdx_reader.h>
#include <quillane/formats/fdx_writer.h>
#include <quillane/op_table.h>
#include <quillane/project/document_reader.h>
#include <quillane/project/messages.h>
#include <quillane/script/document_json.h>
#include <quillane/workspace/workspace.h>

namespace quillane {

namespace {

// A Final Draft file's text as a new document of the chosen format ("feature" unless told); the
// workspace's document stays as it was.
Reply read_fdx(Workspace& workspace, Args const& args)
{
    auto format = script::FormatId::Feature;
    if (auto chosen = args.optional_text("format")) {
        auto known = script::format_id_from_text(*chosen);
        if (!known)
            return Reply::error(std::string(project::messages::unknown_format));
        format = *known;
    }
    auto read = formats::import_fdx(args.text("text"), format, workspace.ids());
    if (!read)
        return Reply::error(read.error());
    return Reply::ok(Json(script::document_to_json(*read.value())));
}

// The current document, or the one given (checked by the document reader first), as FDX text.
Reply write_fdx(Workspace& workspace, Args const& args)
{
    script::DocumentPtr document = workspace.document();
    if (args.has("document")) {
        auto given = project::read_document(text::OrderedJson(args.object("document")));
        if (!given)
            return Reply::error(given.error());
        document = given.value();
    }
    auto written = formats::write_fdx(*document);
    if (!written)
        return Reply::error(written.error());
    return Reply::ok(written.value());
}

}

void add_fdx_ops(OpTable& ops)
{
    ops.add("fdx.read", read_fdx);
    ops.add("fdx.write", write_fdx);
}

}
