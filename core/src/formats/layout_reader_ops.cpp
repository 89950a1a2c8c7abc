/*
 * Offers two operations that turn JSON arguments into a script document: one from positioned PDF
 * pages, one from lines already split and measured. Both settle the format first, then decode the
 * JSON into plain structs under size limits, and only then call the formats code with the
 * workspace's id maker. A failure at any of these steps becomes an error reply, and a success
 * carries the document as JSON.
 */
#include "positioned_pages_json.h"

#include <quillane/formats/layout_messages.h>
#include <quillane/formats/layout_reader.h>
#include <quillane/op_table.h>
#include <quillane/project/document_check.h>
#include <quillane/project/messages.h>
#include <quillane/script/document_json.h>
#include <quillane/workspace/workspace.h>

#include <cmath>

namespace quillane {

namespace {

using formats::positioned_limits::characters;

// A missing, non-numeric, infinite or NaN value becomes 0, so the layout arithmetic gets finite
// input. The callers check first that the value they pass is an object.
double finite_number(Json const& object, char const* name)
{
    auto it = object.find(name);
    if (it == object.end() || !it->is_number())
        return 0;
    double value = it->get<double>();
    return std::isfinite(value) ? value : 0;
}

}

// Gives nothing when a page isn't an object or a limit is passed, but only skips a single item
// without a string "str". One bad item thus doesn't cost the user the whole file.
std::optional<formats::PositionedPages> positioned_pages_from_json(Json const& list)
{
    formats::PositionedPages pages;
    std::size_t items = 0;
    std::size_t text_bytes = 0;
    if (list.size() > formats::positioned_limits::pages)
        return std::nullopt;
    for (Json const& page_json : list) {
        if (!page_json.is_object())
            return std::nullopt;
        formats::PositionedPage page;
        page.width = finite_number(page_json, "width");
        page.height = finite_number(page_json, "height");
        auto found = page_json.find("items");
        // A page without an items array is still added, empty, so the later pages keep their place
        // in the list.
        if (found != page_json.end() && found->is_array()) {
            for (Json const& item_json : *found) {
                // The end iterator stands in for items that aren't objects; the next test checks
                // is_object before it looks at `str`.
                auto str = item_json.is_object() ? item_json.find("str") : item_json.end();
                if (!item_json.is_object() || str == item_json.end() || !str->is_string())
                    continue;
                std::string const& text = str->get_ref<std::string const&>();
                text_bytes += text.size();
                // Both totals run over all pages, not per page, and skipped items don't count. A
                // UTF-8 character takes at most four bytes, hence the factor on the character
                // limit.
                if (++items > formats::positioned_limits::items || text_bytes > characters * 4)
                    return std::nullopt;
                page.items.push_back(formats::PositionedItem { text, finite_number(item_json, "x"),
                    finite_number(item_json, "y"), finite_number(item_json, "width"), finite_number(item_json, "height") });
            }
        }
        pages.push_back(std::move(page));
    }
    return pages;
}

namespace {

using formats::positioned_limits::characters;

// A missing argument means Feature. A given one must be known: the callers report an empty result
// as an unknown format instead of falling back.
std::optional<script::FormatId> format_of(Args const& args)
{
    if (auto chosen = args.optional_text("format"))
        return script::format_id_from_text(*chosen);
    return script::FormatId::Feature;
}

// A PDF's positioned pages (from pdf.js or OCR) as a new document, with what kind of script it is;
// the workspace's document stays as it was.
Reply read_pdf_script(Workspace& workspace, Args const& args)
{
    std::string const& file_name = args.text("fileName");
    auto format = format_of(args);
    if (!format)
        return Reply::error(std::string(project::messages::unknown_format));
    auto pages = positioned_pages_from_json(args.array("pages"));
    if (!pages)
        return Reply::error(formats::layout_messages::could_not_open(file_name));
    auto read = formats::read_pdf_script(*pages, file_name, *format, workspace.ids());
    if (!read)
        return Reply::error(read.error());
    bool commercial = read.value().kind == formats::PdfKind::Commercial;
    return Reply::ok(Json { { "document", Json(script::document_to_json(*read.value().document)) },
        { "kind", commercial ? "PDF commercial" : "PDF" } });
}

// Stricter than the page decoder: one entry that isn't an object, or has no string "text", refuses
// the whole list. The other fields may be absent.
std::optional<formats::LayoutLines> read_lines(Json const& list)
{
    formats::LayoutLines lines;
    std::size_t text_bytes = 0;
    for (Json const& line_json : list) {
        if (!line_json.is_object())
            return std::nullopt;
        formats::LayoutLine line;
        auto text = line_json.find("text");
        if (text == line_json.end() || !text->is_string())
            return std::nullopt;
        line.text = text->get<std::string>();
        text_bytes += line.text.size();
        // The byte total covers the whole list and is tested before the line is stored.
        if (text_bytes > characters * 4)
            return std::nullopt;
        line.indent = finite_number(line_json, "indent");
        line.gap_before = line_json.value("gapBefore", false);
        line.centered = line_json.value("centered", false);
        line.right = line_json.value("right", false);
        // Stays unset unless an integer is given. The title reader tells an unset page from a
        // numbered one, so a default of 0 would change its page test.
        if (auto page = line_json.find("page"); page != line_json.end() && page->is_number_integer())
            line.page = page->get<int>();
        // A style that maps to a block type decides the line's type in the classifier before
        // indent or capitals are looked at.
        if (auto style = line_json.find("style"); style != line_json.end() && style->is_string())
            line.style = style->get<std::string>();
        lines.push_back(std::move(line));
    }
    return lines;
}

// Layout lines from a Word, RTF or plain-text reader as a new document of the given format.
Reply classify_layout(Workspace& workspace, Args const& args)
{
    auto format = format_of(args);
    if (!format)
        return Reply::error(std::string(project::messages::unknown_format));
    auto lines = read_lines(args.array("lines"));
    if (!lines)
        return Reply::error(formats::layout_messages::could_not_open(args.optional_text("fileName").value_or("the file")));
    auto document = formats::classify_layout(*lines, *format, workspace.ids());
    // Runs on the finished blocks, since joining lines can make a block longer than any line that
    // came in. An error here replaces the document in the reply.
    auto checked = project::check_document(document);
    if (!checked)
        return Reply::error(checked.error());
    return Reply::ok(Json(script::document_to_json(*checked.value())));
}

}

void add_layout_reader_ops(OpTable& ops)
{
    ops.add("pdf.readScript", read_pdf_script);
    ops.add("layout.classify", classify_layout);
}

}
