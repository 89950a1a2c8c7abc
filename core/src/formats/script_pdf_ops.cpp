/*
 * Answers the "pdf.writeScript" operation by turning a script document into PDF bytes plus a small
 * JSON reply. The arguments become options first, then the document is chosen, paginated if need
 * be, planned into pages and written. A document that can't be read, or an exception while the PDF
 * is being made, gives an error reply with no bytes. A bad argument throws from the option
 * reading, which stands before the try block, so it leaves as an exception.
 */
#include <quillane/door_messages.h>
#include <quillane/formats/script_pdf.h>
#include <quillane/formats/script_pdf_messages.h>
#include <quillane/op_table.h>
#include <quillane/project/document_reader.h>
#include <quillane/workspace/workspace.h>

#include <new>

namespace quillane {

namespace {

using formats::PdfPages;
using formats::ScriptPdfOptions;

ScriptPdfOptions pdf_options(Args const& args)
{
    ScriptPdfOptions options;
    // "all" and a missing value both leave the default that the options start with; any other
    // unknown word is refused.
    if (auto pages = args.optional_text("pages")) {
        if (*pages == "revised")
            options.pages = PdfPages::Revised;
        else if (*pages != "all")
            throw ArgumentError(std::string(formats::script_pdf_messages::unknown_pages));
    }
    options.watermark = args.optional_text("watermark").value_or("");
    if (args.has("sides")) {
        Json const& sides = args.object("sides");
        Args sides_args("pdf.writeScript", sides);
        formats::Sides chosen;
        chosen.header = sides_args.optional_text("header").value_or("");
        for (Json const& id : sides_args.array("sceneIds")) {
            if (!id.is_string())
                throw ArgumentError(door_messages::argument_missing("pdf.writeScript", "sceneIds", "a list of texts"));
            chosen.scene_ids.insert(id.get<std::string>());
        }
        // Set even when the list of scenes is empty: whether sides holds a value, not what is in
        // it, later picks the error sentence.
        options.sides = std::move(chosen);
    }
    return options;
}

// The current document, or the one given (checked by the document reader first), as a PDF file:
// the reply names the download and counts its pages.
BytesReply write_script_pdf(Workspace& workspace, Args const& args, std::span<const std::uint8_t>)
{
    ScriptPdfOptions const options = pdf_options(args);
    script::DocumentPtr document = workspace.document();
    std::shared_ptr<layout::Pagination const> pagination;
    if (args.has("document")) {
        auto given = project::read_document(text::OrderedJson(args.object("document")));
        if (!given)
            return { Reply::error(given.error()).to_json(), {} };
        document = given.take();
    } else {
        pagination = workspace.pagination();
    }
    try {
        // The workspace's pagination fits only the workspace's own document, so a document given
        // in the arguments is paginated here. It has to outlive the planning call, which gets it
        // by reference.
        auto const own = pagination ? nullptr : std::make_shared<layout::Pagination const>(layout::paginate(document));
        auto const plan = formats::plan_script_pdf(*document, pagination ? *pagination : *own, options);
        Bytes bytes = formats::write_planned_pdf(plan, workspace.environment());
        Json answer { { "fileName", formats::script_pdf_file_name(*document, options.pages) },
            { "pageCount", plan.pages.size() } };
        return { Reply::ok(std::move(answer)).to_json(), std::move(bytes) };
    } catch (std::exception const&) {
        auto sentence = options.sides ? formats::script_pdf_messages::could_not_make_sides
                                      : formats::script_pdf_messages::could_not_make_pdf;
        return { Reply::error(std::string(sentence)).to_json(), {} };
    }
}

}

void add_pdf_ops(OpTable& ops)
{
    ops.add_bytes("pdf.writeScript", write_script_pdf);
}

}
