/*
 * Turns the positioned text of a PDF into a checked document, trying the commercial layout first
 * and falling back to the general classifier. Pages that give fewer than three lines are refused
 * as having no text to read.
 */
#include <quillane/formats/layout_messages.h>
#include <quillane/formats/layout_reader.h>
#include <quillane/project/document_check.h>
#include <quillane/text/utf16.h>
#include <quillane/text/whitespace.h>

namespace quillane::formats {

namespace {

constexpr std::size_t min_lines = 3;

}

std::size_t visible_characters(PositionedPages const& pages, std::size_t enough)
{
    // Counts UTF-16 units of trimmed items and stops once enough is reached, so the result may
    // fall short of the full total.
    std::size_t count = 0;
    for (PositionedPage const& page : pages) {
        for (PositionedItem const& item : page.items) {
            count += text::utf16_length(text::trim(item.str));
            if (count >= enough)
                return count;
        }
    }
    return count;
}

project::ReadResult<PdfScript> read_pdf_script(PositionedPages const& pages, std::string_view file_name,
    script::FormatId format, script::IdMaker& ids)
{
    using Result = project::ReadResult<PdfScript>;
    LayoutLines lines = lines_from_pdf(pages);
    if (lines.size() < min_lines)
        return Result::failure(std::string(layout_messages::no_text_to_read));
    PdfScript read;
    if (auto spot = read_commercial_layout(lines, file_name, ids)) {
        read.document = *spot;
        read.kind = PdfKind::Commercial;
    } else {
        read.document = classify_layout(lines, format, ids);
    }
    // Both kinds of document pass the same check, and the checked version replaces the one that
    // was read.
    auto checked = project::check_document(read.document);
    if (!checked)
        return Result::failure(checked.error());
    read.document = checked.take();
    return read;
}

}
