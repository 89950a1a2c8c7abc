/*
 * Exports music cues as a CSV table and as a landscape PDF cue sheet, both in order of their start
 * timecode. The PDF path sets up a report layout, prints the headings and column labels, fits each
 * cue to a single row, and closes with a count and total duration. The column table drives both
 * the labels and the cells, so its order has to match the values gathered for each row.
 */
#include <quillane/pdf/report_layout.h>
#include <quillane/post/labels.h>
#include <quillane/post/music_cues.h>
#include <quillane/post/timecode.h>
#include <quillane/post/timecode_order.h>
#include <quillane/text/csv.h>
#include <quillane/text/whitespace.h>

#include <array>

namespace quillane::post {

namespace {

// The left edge and width are in the layout's own units, and text is shortened to fit the width.
struct Column {
    std::string_view label;
    double x;
    double width;
};

// Each column starts 4 units after the one before it ends: TITLE at 44 plus 160 plus 4 puts
// COMPOSER at 208. Changing a width means moving the columns to its right.
constexpr std::array<Column, 8> columns { { { "CUE", 0, 40 }, { "TITLE", 44, 160 }, { "COMPOSER", 208, 120 },
    { "PUBLISHER", 332, 120 }, { "PRO", 456, 40 }, { "USE", 500, 80 }, { "IN", 584, 54 }, { "DUR", 642, 40 } } };

constexpr double row_size = 8;
constexpr double row_gap = 14;
// A row starting less than this far above the page's bottom goes to the next page.
constexpr double lowest_row = 60;

}

// The "use" code is written as stored here, while the PDF shows its label.
std::string cue_sheet_csv(text::OrderedJson const& cues)
{
    std::vector<text::CsvRow> rows;
    rows.push_back({ "Cue", "Title", "Composer", "Publisher", "PRO", "Use", "In", "Out", "Duration", "Clearance" });
    for (auto const* cue : in_timecode_order(cues, "timeIn")) {
        auto in = field_text(*cue, "timeIn"), out = field_text(*cue, "timeOut");
        rows.push_back({ std::string(field_text(*cue, "number")), std::string(field_text(*cue, "title")),
            std::string(field_text(*cue, "composer")), std::string(field_text(*cue, "publisher")), std::string(field_text(*cue, "pro")),
            std::string(field_text(*cue, "use")), std::string(in), std::string(out), cue_length(in, out),
            std::string(field_text(*cue, "licensed")) });
    }
    return text::csv_text(rows, text::FormulaGuard::BeforeText);
}

Bytes cue_sheet_pdf(text::OrderedJson const& cues, std::string_view project_title, Environment& environment, pdf::Compression compression)
{
    // A title of nothing but white space counts as missing.
    std::string const title = text::trim(project_title).empty() ? std::string("Untitled") : text::trim(project_title);
    pdf::Document document;
    document.set_info(pdf::program_document_info(title + " music cue sheet"));
    pdf::ReportStyle style;
    style.page = pdf::us_letter_landscape;
    style.line_height = row_gap;
    style.body_size = row_size;
    style.label_rule = 6;
    pdf::ReportLayout layout(document, style);

    layout.text(title, 0, { .font = pdf::StandardFont::HelveticaBold, .size = 16, .colour = style.text });
    layout.move_down(18);
    layout.text("Music cue sheet", 0, { .font = pdf::StandardFont::Helvetica, .size = 10, .colour = style.secondary });
    layout.move_down(22);
    std::vector<pdf::ReportColumn> labels;
    for (auto const& column : columns)
        labels.push_back({ std::string(column.label), column.x });
    layout.column_labels(std::move(labels), pdf::RepeatLabels::Yes);

    std::size_t count = 0;
    std::int64_t total = 0;
    for (auto const* cue : in_timecode_order(cues, "timeIn")) {
        auto in = field_text(*cue, "timeIn"), out = field_text(*cue, "timeOut");
        // The two empty slots, 5 for USE and 7 for DUR, are filled below. The array holds views,
        // so the strings behind those slots must be named variables that live until the cells are
        // built.
        std::string_view values[] { field_text(*cue, "number"), field_text(*cue, "title"), field_text(*cue, "composer"),
            field_text(*cue, "publisher"), field_text(*cue, "pro"), {}, in, {} };
        std::string const use = use_label(field_text(*cue, "use")), length = cue_length(in, out);
        values[5] = use;
        values[7] = length;
        std::vector<pdf::ReportCell> cells;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            auto font = i == 0 ? pdf::StandardFont::HelveticaBold : pdf::StandardFont::Helvetica;
            // One line a row: white space made single blanks, then cut to the column with "…".
            std::string fitted = pdf::fit_text(text::trim(text::collapse_white_space(values[i])), font, row_size, columns[i].width);
            // The cell is one unit wider than the width the text was fitted to, which leaves a
            // little slack for text that just fits.
            cells.push_back({ .text = std::move(fitted), .x = columns[i].x, .width = columns[i].width + 1, .font = font });
        }
        // The limit is measured from the page's bottom, so the margin is taken off to get the room
        // needed above it: a margin of 40 would ask for 20. This must come before the row is
        // drawn.
        layout.need(lowest_row - style.margin);
        layout.row(cells, 0);
        ++count;
        // A cue whose length can't be worked out is still counted but adds nothing to the total:
        // lengths of 30 s, 30 s and unknown give 3 cues and 60 seconds.
        total += cue_seconds(in, out).value_or(0);
    }
    layout.end_table();
    layout.move_down(8);
    layout.need(12);
    // The two escaped bytes are the UTF-8 form of a middle dot.
    layout.text(std::to_string(count) + (count == 1 ? " cue" : " cues") + " \xC2\xB7 total " + minutes_text(total), 0,
        { .font = pdf::StandardFont::HelveticaBold, .size = 9, .colour = style.text });
    return document.to_bytes(environment, compression);
}

}
