/*
 * Turns a script document into the text of an FDX file, one line at a time. write_fdx lets only
 * screen formats through and hands the document to a Writer, which appends to a single string: the
 * paragraphs, then the title page, then the revision sets. The Writer's constructor numbers the
 * revision colours by position from 1; paragraphs refer to those numbers as RevisionID, and the
 * revision list writes the same numbers as ID, so the two must be counted alike. Text and
 * attribute values pass through escape_xml on their way out.
 */
#include "fdx_revision_colours.h"

#include <quillane/formats/fdx_messages.h>
#include <quillane/formats/fdx_writer.h>
#include <quillane/formats/fdx_xml.h>
#include <quillane/script/character_cue.h>
#include <quillane/script/script_format.h>
#include <quillane/script/styles.h>
#include <quillane/text/letter_case.h>
#include <quillane/text/lines.h>

#include <map>
#include <optional>

namespace quillane::formats {

namespace {

using script::Block;
using script::BlockType;

// An empty result means the block has no place in the file. paragraph() then writes nothing, and
// blocks() passes over such blocks when it looks for the paragraph that takes a page break.
// Centered shares "Action", and paragraph() tells it apart with an Alignment attribute.
std::optional<std::string_view> paragraph_type(BlockType type)
{
    switch (type) {
    case BlockType::SceneHeading: return "Scene Heading";
    case BlockType::Action: return "Action";
    case BlockType::Centered: return "Action";
    case BlockType::Character: return "Character";
    case BlockType::Parenthetical: return "Parenthetical";
    case BlockType::Dialogue: return "Dialogue";
    case BlockType::Transition: return "Transition";
    case BlockType::Shot: return "Shot";
    case BlockType::Lyric: return "Lyrics";
    case BlockType::ActBreak: return "New Act";
    case BlockType::ActEnd: return "End of Act";
    default: return std::nullopt;
    }
}

// The leading space lets calls be chained straight after a tag name. Only the value is escaped, so
// the name must already be valid XML.
std::string attribute(std::string_view name, std::string_view value)
{
    return " " + std::string(name) + "=\"" + escape_xml(value) + "\"";
}

// Joins the styles that are on with '+': a bold, underlined piece gives "Bold+Underline". A plain
// piece gives an empty string, which paragraph() takes as a reason to leave out the Style
// attribute.
std::string style_names(script::StyledPiece const& piece)
{
    std::string names;
    auto add = [&](bool on, std::string_view name) {
        if (!on)
            return;
        if (!names.empty())
            names += '+';
        names += name;
    };
    add(piece.bold, "Bold");
    add(piece.italic, "Italic");
    add(piece.underline, "Underline");
    return names;
}

// A field that is set but empty counts as absent, so it leaves no blank paragraph on the title
// page.
bool present(std::optional<std::string> const& field)
{
    return field && !field->empty();
}

// Meant for one use: it keeps a reference to the document, which must outlive it, and write()
// gives its buffer away.
class Writer {
public:
    explicit Writer(script::Document const& document)
        : m_document(document)
    {
        // A colour that occurs twice takes its later position.
        if (document.revisions)
            for (std::size_t i = 0; i < document.revisions->size(); ++i)
                m_revision_numbers[(*document.revisions)[i].color] = i + 1;
    }

    std::string write();

private:
    void blocks();
    std::size_t speech_end(std::size_t cue) const;
    void paragraph(Block const&, int indent, bool starts_new_page);
    void title_page();
    void title_paragraph(std::string_view text, bool left);
    void revisions();
    void line(int indent, std::string_view content);

    script::Document const& m_document;
    // Colour id to its position in the revision list, counted from 1 to match the ID values
    // written by revisions().
    std::map<std::string, std::size_t, std::less<>> m_revision_numbers;
    std::string m_out;
};

std::string Writer::write()
{
    m_out += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n";
    line(0, "<FinalDraft DocumentType=\"Script\" Template=\"No\" Version=\"5\">");
    line(2, "<Content>");
    blocks();
    line(2, "</Content>");
    // title_page() dereferences the title without checking, so this test must come first. Without
    // a title, the credit, authors and other title fields are not written either.
    if (present(m_document.title_page.title))
        title_page();
    if (m_document.revisions && !m_document.revisions->empty())
        revisions();
    line(0, "</FinalDraft>");
    // A member is not moved out by a plain return, so without std::move the whole text would be
    // copied.
    return std::move(m_out);
}

void Writer::line(int indent, std::string_view content)
{
    m_out.append(static_cast<std::size_t>(indent), ' ');
    m_out += content;
    m_out += '\n';
}

// Gives the index just past the unbroken run of dialogue and parentheticals after the cue. A cue
// with no speech gives cue + 1, and the result can equal the number of blocks, so callers must
// test it before indexing.
std::size_t Writer::speech_end(std::size_t cue) const
{
    auto const& blocks = m_document.blocks;
    std::size_t end = cue + 1;
    while (end < blocks.size()
        && (blocks[end]->type == BlockType::Dialogue || blocks[end]->type == BlockType::Parenthetical))
        ++end;
    return end;
}

void Writer::blocks()
{
    auto const& blocks = m_document.blocks;
    std::size_t i = 0;
    while (i < blocks.size()) {
        Block const& block = *blocks[i];
        if (block.type == BlockType::PageBreak) {
            // The break marks the next paragraph that is written, on its own. Blocks with no place
            // in the file (a second break, a section, a note) pass it on rather than lose it.
            std::size_t next = i + 1;
            while (next < blocks.size() && !paragraph_type(blocks[next]->type))
                ++next;
            if (next < blocks.size())
                paragraph(*blocks[next], 4, true);
            // When the search ran off the end, this is one past the block count; the loop test
            // still ends there, and the break is dropped.
            i = next + 1;
            continue;
        }
        if (block.type == BlockType::Character) {
            std::size_t end = speech_end(i);
            // The dual flag sits on the second cue, so the pair is found from the first by looking
            // past its speech. With cue 0, dialogue 1, dual cue 2 and dialogue 3, end is 2 and
            // second_end is 4, and blocks 0 to 3 go inside one DualDialogue.
            if (end < blocks.size() && blocks[end]->type == BlockType::Character && blocks[end]->dual.value_or(false)) {
                std::size_t second_end = speech_end(end);
                line(4, "<Paragraph>");
                line(6, "<DualDialogue>");
                for (std::size_t k = i; k < second_end; ++k)
                    paragraph(*blocks[k], 8, false);
                line(6, "</DualDialogue>");
                line(4, "</Paragraph>");
                i = second_end;
                continue;
            }
        }
        paragraph(block, 4, false);
        ++i;
    }
}

// Builds the whole element in a local string, attributes first and then the text runs, and writes
// it as one line.
void Writer::paragraph(Block const& block, int indent, bool starts_new_page)
{
    auto type = paragraph_type(block.type);
    if (!type)
        return;
    std::string out = "<Paragraph";
    if (starts_new_page)
        out += attribute("StartsNewPage", "Yes");
    out += attribute("Type", *type);
    if (block.type == BlockType::SceneHeading && block.scene_number)
        out += attribute("Number", *block.scene_number);
    if (block.type == BlockType::Centered)
        out += attribute("Alignment", "Center");
    out += ">";

    std::string text = block.text;
    // Styles belong to block.text. Once the text is swapped for a cue with its extension or for
    // "OMITTED", they no longer fit it and are left out.
    bool replaced = false;
    if (block.type == BlockType::Character && block.extension) {
        text = script::cue_text(block.text, *block.extension);
        replaced = true;
    } else if (block.type == BlockType::SceneHeading && block.omitted.value_or(false)) {
        text = "OMITTED";
        replaced = true;
    }
    std::string revision;
    if (block.revision) {
        auto number = m_revision_numbers.find(*block.revision);
        // A colour missing from the document's revision list has no number to refer to, so the
        // paragraph goes out without a RevisionID.
        if (number != m_revision_numbers.end())
            revision = attribute("RevisionID", std::to_string(number->second));
    }
    std::vector<script::StyledPiece> pieces;
    if (!replaced && !block.styles.empty())
        pieces = script::styled_pieces(text, block.styles);
    // Also covers replaced text and empty text, so a paragraph has at least one Text element.
    if (pieces.empty()) {
        out += "<Text" + revision + ">" + escape_xml(text) + "</Text>";
    } else {
        for (auto const& piece : pieces) {
            auto styles = style_names(piece);
            out += "<Text" + revision + (styles.empty() ? "" : attribute("Style", styles)) + ">";
            out += escape_xml(piece.text) + "</Text>";
        }
    }
    out += "</Paragraph>";
    line(indent, out);
}

void Writer::title_paragraph(std::string_view text, bool left)
{
    line(6, "<Paragraph" + attribute("Alignment", left ? "Left" : "Center") + attribute("Type", "Title Page") + "><Text>"
            + escape_xml(text) + "</Text></Paragraph>");
}

void Writer::title_page()
{
    auto const& page = m_document.title_page;
    line(2, "<TitlePage>");
    line(4, "<Content>");
    title_paragraph(text::to_upper(*page.title), false);
    bool has_authors = page.authors && !page.authors->empty();
    // Authors without a credit get "Written by"; a credit without authors is still written. The
    // empty paragraphs act as blank lines around it.
    if (present(page.credit) || has_authors) {
        title_paragraph("", false);
        title_paragraph(present(page.credit) ? *page.credit : "Written by", false);
        title_paragraph("", false);
    }
    if (has_authors)
        for (auto const& author : *page.authors)
            title_paragraph(author, false);
    if (present(page.source)) {
        title_paragraph("", false);
        for (auto source_line : text::lines_of(*page.source))
            title_paragraph(source_line, false);
    }
    if (present(page.contact) || present(page.draft_date)) {
        title_paragraph("", true);
        if (present(page.contact))
            for (auto contact_line : text::lines_of(*page.contact))
                title_paragraph(contact_line, true);
        if (present(page.draft_date))
            title_paragraph(*page.draft_date, true);
    }
    line(4, "</Content>");
    line(2, "</TitlePage>");
}

void Writer::revisions()
{
    auto const& list = *m_document.revisions;
    // ActiveSet is the ID of the last set in the list, since IDs run from 1 to the list's size.
    line(2, "<Revisions" + attribute("ActiveSet", std::to_string(list.size())) + attribute("Location", "7.75")
            + attribute("RevisionMode", "No") + attribute("RevisionsShown", "Active") + attribute("ShowAllMarks", "No")
            + attribute("ShowAllSets", "Yes") + ">");
    for (std::size_t i = 0; i < list.size(); ++i) {
        // An unknown colour id is White, as everywhere else.
        RevisionColour colour = revision_colours[0];
        for (auto const& known : revision_colours)
            if (known.id == list[i].color)
                colour = known;
        // Each pair of digits is written twice, which widens a channel from 8 to 16 bits: "CFE3FF"
        // becomes "#CFCFE3E3FFFF". The table's values must have an even number of digits for this.
        std::string value = "#";
        for (std::size_t k = 0; k < colour.value.size(); k += 2) {
            value += colour.value.substr(k, 2);
            value += colour.value.substr(k, 2);
        }
        line(4, "<Revision" + attribute("Color", value) + attribute("FullRevision", "No")
                + attribute("ID", std::to_string(i + 1)) + attribute("Mark", "*")
                + attribute("Name", std::string(colour.name) + " Rev.") + attribute("Style", "") + " />");
    }
    line(2, "</Revisions>");
}

}

project::ReadResult<std::string> write_fdx(script::Document const& document)
{
    if (script::script_format(document.format).kind != script::FormatKind::Screen)
        return project::ReadResult<std::string>::failure(std::string(fdx_messages::export_not_screen));
    return Writer(document).write();
}

}
