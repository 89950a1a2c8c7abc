/*
 * Reads a screenplay out of an HTML page whose paragraphs carry their kind in the class attribute.
 * ParagraphScanner walks the page once, forwards. looks_like_celtx_html asks it for classes alone,
 * while read_celtx_html also takes each paragraph's content, maps the class to a block type,
 * flattens the content to text and builds a document from the blocks. Paragraphs with another
 * class or without text are skipped.
 */
#include "import_support.h"
#include "layout_patterns.h"

#include <quillane/formats/fdx_xml.h>
#include <quillane/formats/import_messages.h>
#include <quillane/script/character_cue.h>
#include <quillane/script/new_document.h>
#include <quillane/text/letter_case.h>
#include <quillane/text/whitespace.h>

namespace quillane::formats {

namespace {

namespace lp = layout_patterns;

bool is_tag_end(char c)
{
    return lp::is_ascii_space(c) || c == '>' || c == '/';
}

// Finds "<p" tags and their "</p" ends in one forward pass: every search starts where the last
// ended, so a page of unclosed tags costs no more than its length.
class ParagraphScanner {
public:
    explicit ParagraphScanner(std::string_view html)
        : m_html(html)
    {
    }

    // `content` points into the page, so the page must outlive it. `class_name` is a trimmed,
    // lower-cased copy, ready to be compared directly.
    struct Paragraph {
        std::string class_name;
        std::string_view content;
    };

    /// The next `p` element; its content runs to the next "</p" (the rest of the page when none).
    std::optional<Paragraph> next(bool with_content)
    {
        while (true) {
            std::size_t open = m_html.find('<', m_at);
            if (open == std::string_view::npos)
                return std::nullopt;
            // Moves past this "<" before anything is tested, so a rejected tag can't be found
            // again and the loop is sure to end.
            m_at = open + 1;
            // The character after the "p" must end the name, so "<pre>" and "<param>" are passed
            // over. A "<p" that closes the page is accepted; the size tests keep the indexes
            // inside it.
            if (open + 2 > m_html.size() || (m_html[open + 1] != 'p' && m_html[open + 1] != 'P')
                || (open + 2 < m_html.size() && !is_tag_end(m_html[open + 2])))
                continue;
            std::size_t tag_end = m_html.find('>', open);
            if (tag_end == std::string_view::npos)
                tag_end = m_html.size();
            Paragraph paragraph { class_of(m_html.substr(open + 2, tag_end - open - 2)), {} };
            // Held to the page's length, because substr() throws when its start lies beyond the
            // end.
            m_at = std::min(tag_end + 1, m_html.size());
            if (with_content) {
                std::size_t close = find_close(m_at);
                paragraph.content = m_html.substr(m_at, close - m_at);
                // Stops on the end tag itself. The next call finds that "<", sees "/" where "p"
                // should be and moves on.
                m_at = close;
            }
            return paragraph;
        }
    }

private:
    std::size_t find_close(std::size_t from)
    {
        // The searches cover disjoint stretches, except past the last end tag: remember that.
        if (m_no_close_from && from >= *m_no_close_from)
            return m_html.size();
        for (std::size_t at = from; at + 2 < m_html.size(); ++at) {
            at = m_html.find("</", at);
            if (at == std::string_view::npos || at + 2 >= m_html.size())
                break;
            // The same boundary rule as for start tags: "</pre>" doesn't close a paragraph, while
            // "</p" at the very end of the page does.
            if ((m_html[at + 2] == 'p' || m_html[at + 2] == 'P') && (at + 3 == m_html.size() || is_tag_end(m_html[at + 3])))
                return at;
        }
        m_no_close_from = from;
        return m_html.size();
    }

    // The value of the tag's class attribute, quoted or not, lower-cased.
    static std::string class_of(std::string_view attributes)
    {
        std::size_t at = 0;
        while (at < attributes.size()) {
            // A slash counts as a separator here, so the one in "<p/>" isn't taken for an
            // attribute name.
            while (at < attributes.size() && (lp::is_ascii_space(attributes[at]) || attributes[at] == '/'))
                ++at;
            std::size_t name_start = at;
            while (at < attributes.size() && !lp::is_ascii_space(attributes[at]) && attributes[at] != '='
                && attributes[at] != '/')
                ++at;
            std::string_view name = attributes.substr(name_start, at - name_start);
            while (at < attributes.size() && lp::is_ascii_space(attributes[at]))
                ++at;
            std::string_view value;
            if (at < attributes.size() && attributes[at] == '=') {
                ++at;
                while (at < attributes.size() && lp::is_ascii_space(attributes[at]))
                    ++at;
                if (at < attributes.size() && (attributes[at] == '"' || attributes[at] == '\'')) {
                    char quote = attributes[at++];
                    std::size_t end = attributes.find(quote, at);
                    // Without its closing quote, the value runs to the end of the tag.
                    if (end == std::string_view::npos)
                        end = attributes.size();
                    value = attributes.substr(at, end - at);
                    at = std::min(end + 1, attributes.size());
                } else {
                    std::size_t start = at;
                    while (at < attributes.size() && !lp::is_ascii_space(attributes[at]))
                        ++at;
                    value = attributes.substr(start, at - start);
                }
            }
            if (name.empty() && value.empty()) {
                ++at;
                continue;
            }
            // The first class attribute decides. Its whole value is kept, so "Action" becomes
            // "action" and matches in block_type_of, while "action wide" matches nothing there.
            if (lp::equals_ignoring_case(name, "class")) {
                std::string lower = text::trim(value);
                for (char& c : lower)
                    c = lp::is_ascii_upper(c) ? static_cast<char>(c - 'A' + 'a') : c;
                return lower;
            }
        }
        return {};
    }

    std::string_view m_html;
    std::size_t m_at = 0;
    // Where a search that found no end tag began. A search starting there or later can't find one
    // either, so find_close answers it at once.
    std::optional<std::size_t> m_no_close_from;
};

// A piece of content without its tags, entities decoded, white space collapsed.
std::string plain_piece(std::string_view html)
{
    // Tags must go before entities are decoded. The other way round, a written "&lt;b&gt;" would
    // turn into "<b>" and be cut out as a tag instead of staying as text.
    std::string bare;
    bare.reserve(html.size());
    std::size_t at = 0;
    while (at < html.size()) {
        std::size_t open = html.find('<', at);
        if (open == std::string_view::npos)
            open = html.size();
        bare.append(html.substr(at, open - at));
        if (open == html.size())
            break;
        std::size_t close = html.find('>', open);
        // A tag that is never closed swallows the rest of the piece.
        at = close == std::string_view::npos ? html.size() : close + 1;
    }
    return text::trim(text::collapse_white_space(decode_xml_entities(bare)));
}

bool is_line_break(std::string_view html, std::size_t open)
{
    // Accepts "<br>", "<BR/>" and a bare "<br" at the end, but not "<brand>". The size test keeps
    // rest[2] in range.
    std::string_view rest = html.substr(open + 1);
    return lp::starts_with_ignoring_case(rest, "br") && (rest.size() == 2 || is_tag_end(rest[2]));
}

// The content's text: line-break tags become line feeds, other tags go.
std::string content_text(std::string_view html)
{
    std::string out;
    // `piece` marks where the text not yet written starts. For "One<br/>two <b>three</b>" the
    // break writes "One" and a line feed and sets it to 8; the last call then adds "two three".
    // Each piece is cleaned separately, so collapsing white space can't swallow the line feeds
    // added here.
    std::size_t piece = 0;
    for (std::size_t at = html.find('<'); at != std::string_view::npos; at = html.find('<', at + 1)) {
        if (!is_line_break(html, at))
            continue;
        out += plain_piece(html.substr(piece, at - piece));
        out += '\n';
        std::size_t close = html.find('>', at);
        piece = close == std::string_view::npos ? html.size() : close + 1;
        if (close == std::string_view::npos)
            break;
        at = close;
    }
    out += plain_piece(html.substr(std::min(piece, html.size())));
    return text::trim(out);
}

std::optional<script::BlockType> block_type_of(std::string_view class_name)
{
    using script::BlockType;
    if (class_name == "sceneheading")
        return BlockType::SceneHeading;
    if (class_name == "action")
        return BlockType::Action;
    if (class_name == "character")
        return BlockType::Character;
    if (class_name == "dialog")
        return BlockType::Dialogue;
    if (class_name == "parenthetical")
        return BlockType::Parenthetical;
    if (class_name == "transition")
        return BlockType::Transition;
    if (class_name == "shot")
        return BlockType::Shot;
    // Classes outside this list give nothing, and read_celtx_html then leaves the paragraph out.
    return std::nullopt;
}

}

bool looks_like_celtx_html(std::string_view text)
{
    // Any one of three classes is enough. A page with just "dialog" paragraphs isn't recognised
    // here, though read_celtx_html would take blocks from it.
    ParagraphScanner scanner(text);
    while (auto paragraph = scanner.next(false)) {
        if (paragraph->class_name == "sceneheading" || paragraph->class_name == "action"
            || paragraph->class_name == "character")
            return true;
    }
    return false;
}

ReadDocument read_celtx_html(std::string_view html, script::FormatId format, script::IdMaker& ids)
{
    script::Blocks blocks;
    ParagraphScanner scanner(html);
    while (auto paragraph = scanner.next(true)) {
        auto type = block_type_of(paragraph->class_name);
        if (!type)
            continue;
        std::string text = content_text(paragraph->content);
        // Tested before new_block, so an empty paragraph never becomes a block.
        if (text.empty())
            continue;
        script::Block block = script::new_block(ids, *type);
        if (*type == script::BlockType::SceneHeading) {
            block.text = text::to_upper(text);
        } else if (*type == script::BlockType::Character) {
            // A cue is split in two: the name becomes the block's text and the extension goes into
            // a field of its own.
            script::CueLine cue = script::parse_cue(text);
            block.text = std::move(cue.name);
            block.extension = std::move(cue.extension);
        } else {
            block.text = std::move(text);
        }
        blocks.push_back(std::make_shared<script::Block const>(std::move(block)));
    }
    // A page without one usable paragraph is refused rather than turned into an empty document.
    if (blocks.empty())
        return refused(import_messages::celtx_without_screenplay);
    return script::new_document(ids, format, std::move(blocks));
}

}
