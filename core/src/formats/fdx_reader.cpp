/*
 * Turns Final Draft XML into a script document. import_fdx limits the size, lets parse_fdx do the
 * reading and passes the result through the document check. In between, a Reader makes blocks from
 * the paragraphs, translating revision IDs to colours with a map built once from the file's
 * revision sets, while the title page is read separately by position and alignment. The colours
 * found on the blocks then become the document's list of revisions.
 */
#include "fdx_revision_colours.h"

#include <quillane/formats/fdx_messages.h>
#include <quillane/formats/fdx_reader.h>
#include <quillane/formats/fdx_xml.h>
#include <quillane/project/document_check.h>
#include <quillane/project/limits.h>
#include <quillane/project/messages.h>
#include <quillane/script/character_cue.h>
#include <quillane/script/new_document.h>
#include <quillane/script/styles.h>
#include <quillane/text/iso_time.h>
#include <quillane/text/letter_case.h>
#include <quillane/text/utf16.h>
#include <quillane/text/whitespace.h>

#include <map>
#include <optional>

namespace quillane::formats {

namespace {

using script::Block;
using script::BlockType;
using Result = project::ReadResult<script::DocumentPtr>;

bool contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

// Makes a missing attribute the same as an empty one. The view points into the element, so the
// parsed XML must outlive it.
std::string_view attribute_or_empty(XmlElement const& element, std::string_view name)
{
    auto const* value = element.attribute(name);
    return value ? std::string_view(*value) : std::string_view();
}

// The texts of the paragraph's own `Text` children, without carriage returns.
std::string paragraph_text(XmlElement const& paragraph)
{
    std::string text;
    for (auto const* piece : paragraph.elements("Text"))
        text += piece->text();
    std::erase(text, '\r');
    return text;
}

// Names must match exactly, case included, which is why the end of an act is listed in two
// spellings. Only "Action" looks at the alignment; a centred "General" stays an action. For an
// unknown type the result is nullopt, and Reader::paragraph then drops the paragraph.
std::optional<BlockType> block_type(XmlElement const& paragraph)
{
    auto type = attribute_or_empty(paragraph, "Type");
    if (type == "Action")
        return attribute_or_empty(paragraph, "Alignment") == "Center" ? BlockType::Centered : BlockType::Action;
    static const std::pair<std::string_view, BlockType> table[] = {
        { "General", BlockType::Action },
        { "Scene Heading", BlockType::SceneHeading },
        { "Character", BlockType::Character },
        { "Parenthetical", BlockType::Parenthetical },
        { "Dialogue", BlockType::Dialogue },
        { "Transition", BlockType::Transition },
        { "Shot", BlockType::Shot },
        { "Lyrics", BlockType::Lyric },
        { "New Act", BlockType::ActBreak },
        { "Cold Opening", BlockType::ActBreak },
        { "End of Act", BlockType::ActEnd },
        { "End Of Act", BlockType::ActEnd },
    };
    for (auto const& [name, block_type] : table)
        if (name == type)
            return block_type;
    return std::nullopt;
}

// From each revision set's `ID` to its colour: by the colour named in the set's name, or else by the
// set's position.
std::map<std::string, std::string_view, std::less<>> revision_map(XmlElement const& root)
{
    std::map<std::string, std::string_view, std::less<>> map;
    auto const* revisions = root.first("Revisions");
    if (!revisions)
        return map;
    auto sets = revisions->elements("Revision");
    for (std::size_t i = 0; i < sets.size(); ++i) {
        auto const* id = sets[i]->attribute("ID");
        if (!id)
            continue;
        auto name = text::to_lower(attribute_or_empty(*sets[i], "Name"));
        // Marks a second round of a colour, however it is worded. The colour's id must agree by
        // ending in "-2", so that "2nd Blue" isn't taken for plain blue.
        bool second = contains(name, "second") || contains(name, "double") || contains(name, "2nd");
        std::optional<std::string_view> found;
        for (auto const& colour : revision_colours) {
            auto colour_name = text::to_lower(colour.name);
            // With the prefix removed, an entry named "Second Blue" is looked for as "blue" and so
            // also fits a set called "Double Blue".
            if (colour_name.starts_with("second "))
                colour_name.erase(0, 7);
            if (contains(name, colour_name) && colour.id.ends_with("-2") == second) {
                found = colour.id;
                break;
            }
        }
        // Without a known colour name the position decides, one place on: the first set gets the
        // entry at index 1, and sets past the end share the last entry. Sets skipped for lack of
        // an ID still count towards the position. A repeated ID takes the later set's colour.
        map[*id] = found ? *found : revision_colours[std::min(i + 1, revision_colours.size() - 1)].id;
    }
    return map;
}

// Collects the blocks of one document. Every paragraph adds to m_blocks, which blocks() moves out
// at its end, so a Reader serves a single call. It refers to the caller's IdMaker, which must
// outlive it.
class Reader {
public:
    Reader(XmlElement const& root, script::IdMaker& ids)
        : m_ids(ids)
        , m_revisions(revision_map(root))
    {
    }

    script::Blocks blocks(XmlElement const& content);

private:
    void paragraph(XmlElement const&, bool dual);

    script::IdMaker& m_ids;
    std::map<std::string, std::string_view, std::less<>> m_revisions;
    script::Blocks m_blocks;
};

// A paragraph holding a DualDialogue gives no block of its own; only the paragraphs inside are
// read. Of these just the second cue is marked dual, so in cue, dialogue, cue, dialogue it is the
// third paragraph.
script::Blocks Reader::blocks(XmlElement const& content)
{
    for (auto const* outer : content.elements("Paragraph")) {
        if (auto const* dual = outer->first("DualDialogue")) {
            int cues = 0;
            for (auto const* inner : dual->elements("Paragraph")) {
                bool cue = attribute_or_empty(*inner, "Type") == "Character";
                cues += cue ? 1 : 0;
                paragraph(*inner, cue && cues == 2);
            }
        } else {
            paragraph(*outer, false);
        }
    }
    return std::move(m_blocks);
}

// Joins the Text pieces into one block, noting styles and revision on the way, then tidies the
// text by type. The order matters: trimming and cue parsing can change the text, and the style
// runs fit only the text as it was joined.
void Reader::paragraph(XmlElement const& element, bool dual)
{
    auto type = block_type(element);
    if (!type)
        return;
    Block block = script::new_block(m_ids, *type);
    std::string text;
    script::StyleRuns runs;
    std::string_view revision_id;
    bool has_revision = false;
    for (auto const* piece : element.elements("Text")) {
        std::string piece_text = piece->text();
        std::erase(piece_text, '\r');
        // Runs are measured in UTF-16 units, not bytes: after "é" the next run starts at 1,
        // although the text holds two bytes. Carriage returns are gone by now, so they don't shift
        // the positions.
        auto start = text::utf16_length(text);
        text += piece_text;
        // A block carries one revision, so the last piece with an ID decides.
        if (auto const* id = piece->attribute("RevisionID")) {
            revision_id = *id;
            has_revision = true;
        }
        // Looks for each word anywhere in the attribute, so combined values such as
        // "Bold+Underline" set several flags.
        auto style = text::to_lower(attribute_or_empty(*piece, "Style"));
        script::StyleRun run { .start = start, .end = text::utf16_length(text) };
        run.bold = contains(style, "bold");
        run.italic = contains(style, "italic");
        run.underline = contains(style, "underline");
        if (run.end > run.start && (run.bold || run.italic || run.underline))
            runs.push_back(run);
    }
    // Kept to tell later whether trimming or parse_cue changed the text.
    std::string original = text;
    if (*type == BlockType::SceneHeading || *type == BlockType::Character || *type == BlockType::Transition)
        text = text::trim(text);
    if (*type == BlockType::Character) {
        auto cue = script::parse_cue(text);
        text = std::move(cue.name);
        block.extension = std::move(cue.extension);
        if (dual)
            block.dual = true;
    }
    if (*type == BlockType::SceneHeading) {
        // Cut at 12 UTF-16 units; an empty number is left unset.
        if (auto const* number = element.attribute("Number"); number && !number->empty())
            block.scene_number = std::string(text::cut_utf16(*number, 12));
        // Only a heading that is nothing but this word, in any case, marks the scene as omitted.
        if (text::to_upper(text) == "OMITTED")
            block.omitted = true;
    }
    if (has_revision) {
        auto colour = m_revisions.find(revision_id);
        if (colour != m_revisions.end())
            block.revision = std::string(colour->second);
    }
    // If the text has changed, the positions in runs may no longer fit, so the styles are left
    // out: trimming one leading blank would put every run one unit too far right.
    if (text == original)
        block.styles = script::normalise_styles(text, runs);
    block.text = std::move(text);
    // The break goes in as a block of its own ahead of this one, except at the very start, where
    // there is no page to end.
    if (attribute_or_empty(element, "StartsNewPage") == "Yes" && !m_blocks.empty())
        m_blocks.push_back(std::make_shared<Block const>(script::new_block(m_ids, BlockType::PageBreak)));
    m_blocks.push_back(std::make_shared<Block const>(std::move(block)));
}

// The revision colours the blocks carry, in the order of the colour list.
std::vector<std::string_view> colours_used(script::Blocks const& blocks)
{
    std::vector<std::string_view> used;
    for (auto const& colour : revision_colours)
        for (auto const& block : blocks)
            if (block->revision && *block->revision == colour.id) {
                used.push_back(colour.id);
                // Leaves only the inner loop: one block is enough to list a colour, and the search
                // goes on with the next.
                break;
            }
    return used;
}

bool is_word_character(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// "Written by", "Screenplay by", "Story by", "by"…: an optional kind of credit, optional blanks,
// then the word "by".
bool is_credit(std::string_view line)
{
    auto lower = text::to_lower(line);
    std::string_view rest = lower;
    for (std::string_view kind : { "written", "screenplay", "teleplay", "story" }) {
        if (rest.starts_with(kind)) {
            rest.remove_prefix(kind.size());
            while (!rest.empty() && (rest[0] == ' ' || rest[0] == '\t' || rest[0] == '\n'))
                rest.remove_prefix(1);
            break;
        }
    }
    // The "by" must be a whole word: "Written by Ann" passes, "Bystander" doesn't.
    return rest.starts_with("by") && (rest.size() == 2 || !is_word_character(rest[2]));
}

// Takes four digits in a row, as in a year, or the word "draft" as the sign. Any other character
// resets the count, so "12/3/24" alone is not enough.
bool is_draft_line(std::string_view line)
{
    std::size_t digits = 0;
    for (char c : line) {
        digits = c >= '0' && c <= '9' ? digits + 1 : 0;
        if (digits == 4)
            return true;
    }
    return contains(text::to_lower(line), "draft");
}

// Reads the page in two passes: lines not aligned left give title, credit and authors from the top
// down, and left-aligned lines give the draft date and contact. Parts that aren't found stay
// unset.
script::TitlePage title_page(XmlElement const& root)
{
    script::TitlePage page;
    auto const* title_page = root.first("TitlePage");
    auto const* content = title_page ? title_page->first("Content") : nullptr;
    if (!content)
        return page;
    struct Line {
        std::string text;
        bool left;
    };
    std::vector<Line> lines;
    for (auto const* paragraph : content->elements("Paragraph"))
        lines.push_back({ text::trim(paragraph_text(*paragraph)), attribute_or_empty(*paragraph, "Alignment") == "Left" });

    std::size_t i = 0;
    // Searches from i onwards and leaves i on the line it found, so the caller must step past that
    // line before searching again. Any alignment other than "Left", or none, counts as centred
    // here.
    auto next_centred = [&](auto&& accept) {
        for (; i < lines.size(); ++i)
            if (!lines[i].left && !lines[i].text.empty() && accept(lines[i].text))
                return true;
        return false;
    };
    if (next_centred([](auto const&) { return true; })) {
        page.title = lines[i].text;
        ++i;
        // Lines between title and credit are passed over. Without a credit line no authors are
        // read.
        if (next_centred(is_credit)) {
            page.credit = lines[i].text;
            std::vector<std::string> authors;
            for (++i; i < lines.size(); ++i) {
                if (lines[i].left)
                    continue;
                // Blank lines before the first author are skipped, while the first one after an
                // author ends the list.
                if (lines[i].text.empty()) {
                    if (!authors.empty())
                        break;
                    continue;
                }
                authors.push_back(lines[i].text);
            }
            if (!authors.empty())
                page.authors = std::move(authors);
        }
    }
    std::vector<std::string> left;
    for (auto const& line : lines)
        if (line.left && !line.text.empty())
            left.push_back(line.text);
    // Only the last left-aligned line can be the draft date. It is taken off the list so that it
    // doesn't appear in the contact as well.
    if (!left.empty() && is_draft_line(left.back())) {
        page.draft_date = left.back();
        left.pop_back();
    }
    if (!left.empty()) {
        std::string contact;
        for (auto const& line : left)
            contact += (contact.empty() ? "" : "\n") + line;
        page.contact = std::move(contact);
    }
    return page;
}

}

Result parse_fdx(std::string_view text, script::FormatId format, script::IdMaker& ids)
{
    auto xml = parse_xml(text);
    if (!xml)
        return Result::failure(fdx_messages::not_readable(xml.error()));
    XmlElement const& root = xml.value();
    if (root.name != "FinalDraft")
        return Result::failure(std::string(fdx_messages::not_final_draft));
    auto const* content = root.first("Content");
    if (!content)
        return Result::failure(std::string(fdx_messages::no_content));
    Reader reader(root, ids);
    auto blocks = reader.blocks(*content);
    // Must happen before the blocks are moved into the document. The colours are views of the
    // colour list, not of the blocks, so they stay valid after the move.
    auto colours = colours_used(blocks);
    auto document = script::new_document(ids, format, std::move(blocks), title_page(root));
    if (colours.empty())
        return document;
    // The first ten characters of an ISO time are the date. Every colour gets the day of the
    // import.
    auto today = text::iso_time(ids.environment().now_milliseconds()).substr(0, 10);
    // The revisions are set on a copy, and the finished copy is returned in place of the first
    // document.
    auto with_revisions = std::make_shared<script::Document>(*document);
    with_revisions->revisions.emplace();
    for (auto colour : colours)
        with_revisions->revisions->push_back({ std::string(colour), today });
    return script::DocumentPtr(std::move(with_revisions));
}

// The size is tested before any parsing, so an oversized file costs no work. What parse_fdx makes
// is not returned as it is: the result of check_document decides.
Result import_fdx(std::string_view text, script::FormatId format, script::IdMaker& ids)
{
    if (text.size() > project::max_file_bytes)
        return Result::failure(std::string(project::messages::file_too_large));
    auto parsed = parse_fdx(text, format, ids);
    if (!parsed)
        return parsed;
    return project::check_document(parsed.value());
}

}
