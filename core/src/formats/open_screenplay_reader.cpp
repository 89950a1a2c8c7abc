/*
 * Reads a screenplay stored as XML paragraphs into a new document. Each paragraph with text
 * becomes one block, its type taken from the style name and its text shaped to suit that type. The
 * title page is read separately, by the order of its paragraphs. Text that can't be parsed, or
 * that has no paragraphs element, ends in a refusal, while a script without any text still yields
 * a document.
 */
#include "import_support.h"
#include "layout_patterns.h"

#include <quillane/formats/fdx_xml.h>
#include <quillane/formats/import_messages.h>
#include <quillane/formats/layout_reader.h>
#include <quillane/script/character_cue.h>
#include <quillane/script/new_document.h>
#include <quillane/text/letter_case.h>
#include <quillane/text/utf16.h>
#include <quillane/text/whitespace.h>

namespace quillane::formats {

namespace {

namespace lp = layout_patterns;

constexpr std::size_t scene_number_length = 12;

// Leading spaces stay: "  Hi " becomes "  Hi". The trimmed text starts with a non-space, so the
// first match can't fall within the leading spaces. Blank text comes back empty.
std::string trim_end(std::string text)
{
    std::string trimmed = text::trim(text);
    if (trimmed.empty())
        return trimmed;
    return text.substr(0, text.find(trimmed) + trimmed.size());
}

std::string paragraph_text(XmlElement const& para)
{
    std::string text;
    // The pieces are joined without a separator, so any space between them must be in the pieces
    // themselves.
    for (XmlElement const* piece : para.elements("text"))
        text += piece->text();
    return trim_end(std::move(text));
}

// The order of names is the order of preference. The result points into the element and is valid
// only as long as the element is.
std::string const* first_attribute(XmlElement const& element, std::initializer_list<std::string_view> names)
{
    for (std::string_view name : names) {
        if (auto const* value = element.attribute(name))
            return value;
    }
    return nullptr;
}

// Collects in document order at any depth, but doesn't look for further paragraphs inside one it
// has found.
void all_paras(XmlElement const& parent, std::vector<XmlElement const*>& out)
{
    for (auto const& node : parent.children) {
        if (!node.element)
            continue;
        if (node.element->name == "para")
            out.push_back(node.element.get());
        else
            all_paras(*node.element, out);
    }
}

// Finds "by" only as a word of its own: "Written by" counts, "Ruby" doesn't, because a letter
// stands before it.
bool has_word_by(std::string_view text)
{
    auto is_letter = [](char c) { return lp::is_ascii_upper(c) || lp::is_ascii_lower(c) || lp::is_ascii_digit(c); };
    for (std::size_t at = 0; at + 2 <= text.size(); ++at) {
        if (lp::starts_with_ignoring_case(text.substr(at), "by") && (at == 0 || !is_letter(text[at - 1]))
            && (at + 2 == text.size() || !is_letter(text[at + 2])))
            return true;
    }
    return false;
}

script::TitlePage title_page_of(XmlElement const& root)
{
    script::TitlePage title_page;
    XmlElement const* page = root.first("titlepage");
    if (!page)
        return title_page;
    std::vector<XmlElement const*> paras;
    all_paras(*page, paras);
    std::vector<std::string> texts;
    for (XmlElement const* para : paras) {
        std::string text = text::trim(para->text());
        if (!text.empty())
            texts.push_back(std::move(text));
    }
    if (texts.empty())
        return title_page;
    title_page.title = texts[0];
    // The first non-blank paragraph is the title. The first later one with the word "by" is the
    // credit, and the one right after it, if there is one, names the author; what follows is
    // ignored.
    for (std::size_t i = 1; i < texts.size(); ++i) {
        if (has_word_by(texts[i])) {
            title_page.credit = texts[i];
            if (i + 1 < texts.size())
                title_page.authors = std::vector<std::string> { texts[i + 1] };
            break;
        }
    }
    return title_page;
}

}

ReadDocument read_open_screenplay(std::string_view text, script::FormatId format, script::IdMaker& ids)
{
    auto root = parse_xml(text);
    if (!root)
        return unreadable();
    XmlElement const* paragraphs = root.value().first("paragraphs");
    if (!paragraphs)
        return refused(import_messages::no_script_paragraphs);
    script::Blocks blocks;
    for (XmlElement const* para : paragraphs->elements("para")) {
        std::string content = paragraph_text(*para);
        if (content.empty())
            continue;
        XmlElement const* style = para->first("style");
        std::string const* style_name
            = style ? first_attribute(*style, { "basestylename", "basestyle", "base", "name", "style" }) : nullptr;
        auto type = style_name ? style_to_block_type(*style_name) : std::nullopt;
        // A missing or unknown style makes the paragraph action, so its words are kept.
        script::Block block = script::new_block(ids, type.value_or(script::BlockType::Action));
        if (block.type == script::BlockType::Character) {
            script::CueLine cue = script::parse_cue(content);
            block.text = std::move(cue.name);
            block.extension = std::move(cue.extension);
        } else if (block.type == script::BlockType::SceneHeading) {
            block.text = text::to_upper(text::trim(content));
            std::string const* number = style ? style->attribute("number") : nullptr;
            // A number on the style takes precedence over one on the paragraph.
            if (!number)
                number = para->attribute("number");
            // Trimmed first, then cut to 12 UTF-16 units. A blank number leaves the heading
            // unnumbered.
            if (number && !text::trim(*number).empty())
                block.scene_number = std::string(text::cut_utf16(text::trim(*number), scene_number_length));
        } else if (block.type == script::BlockType::Parenthetical && !text::trim(content).starts_with('(')) {
            // Fade In keeps a parenthetical's words and prints the brackets itself.
            block.text = "(" + text::trim(content) + ")";
        } else {
            block.text = std::move(content);
        }
        blocks.push_back(std::make_shared<script::Block const>(std::move(block)));
    }
    // The document gets at least one block, here an empty scene heading.
    if (blocks.empty())
        blocks.push_back(std::make_shared<script::Block const>(script::new_block(ids, script::BlockType::SceneHeading)));
    return script::new_document(ids, format, std::move(blocks), title_page_of(root.value()));
}

}
