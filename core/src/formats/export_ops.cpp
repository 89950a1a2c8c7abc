#include <quillane/formats/fdx_writer.h>
#include <quillane/formats/fountain_writer.h>
#include <quillane/op_table.h>
#include <quillane/project/file_names.h>
#include <quillane/workspace/workspace.h>

namespace quillane {

namespace {

// The open script as a file to hand to the web view: its download name from the title, its
// media type and its text.
Reply script_file(Workspace& workspace, Args const& args)
{
    script::Document const& document = *workspace.document();
    std::string title = document.title_page.title.value_or("");
    std::string const& kind = args.text("kind");
    if (kind == "fountain") {
        return Reply::ok(Json { { "name", project::download_name(title) + ".fountain" }, { "mediaType", "text/plain" },
            { "text", formats::write_fountain(document) } });
    }
    if (kind == "fdx") {
        auto written = formats::write_fdx(document);
        if (!written)
            return Reply::error(written.error());
        return Reply::ok(Json { { "name", project::download_name(title) + ".fdx" }, { "mediaType", "application/xml" },
            { "text", written.take() } });
    }
    return Reply::error("There is no export called \"" + kind + "\".");
}

}

void add_export_ops(OpTable& ops)
{
    ops.add("export.scriptFile", script_file);
}

}
