/*
 * Writes a script document out as Fountain text. write_fountain puts the title page into a TextOut
 * first, then hands the blocks to write_block in order and sets the blank lines between them.
 * Fountain tells elements apart by how a line looks, so text that would read back as something
 * else gets a forcing mark such as "!" or "@". The functions ending in needs_mark and
 * reads_as_title_page make that decision from the text alone.
 */
#include <quillane/formats/fountain_emphasis.h>
#include <quillane/formats/fountain_syntax.h>
#include <quillane/formats/fountain_writer.h>
#include <quillane/text/letter_case.h>
#include <quillane/text/lines.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace quillane::formats {

namespace {

using namespace fountain_syntax;
using script::Block;
using script::BlockType;

// Gathers the output, closing what is passed to line() with a line feed. finish() moves the buffer
// out, so it has to be the last call.
class TextOut {
public:
    /// One line, or several when the text holds line feeds.
    void line(std::string_view text)
    {
        m_text += text;
        m_text += '\n';
        m_any = true;
    }

    void blank_line() { line({}); }

    bool empty() const { return !m_any; }

    std::string finish()
    {
        // Lines are joined by line feeds and the file ends with one, so no lines at all still give one.
        if (!m_any)
            return "\n";
        return std::move(m_text);
    }

private:
    std::string m_text;
    // Set by blank lines too, so empty() means that nothing was written at all, not that nothing
    // is visible.
    bool m_any = false;
};

// One value goes on the key's own line, as "Title: Dusk"; several go below a bare "Author:" line.
// An empty list leaves just the bare key.
void write_field(TextOut& out, std::string_view key, std::vector<std::string_view> values)
{
    if (values.size() == 1) {
        std::string line(key);
        line += ": ";
        line += values.front();
        out.line(line);
        return;
    }
    out.line(std::string(key) + ":");
    for (std::string_view value : values) {
        // A blank value line would end the title page and spill the rest into the script.
        if (is_blank(value))
            continue;
        // The indent marks the line as a value. Without it, a value such as "Contact: me" would
        // read as a new key.
        out.line("   " + std::string(value));
    }
}

void write_title_page(TextOut& out, script::TitlePage const& page)
{
    // A missing field writes nothing. A present one is split into lines, so a value with line
    // feeds takes the indented form.
    auto text_field = [&](std::string_view key, std::optional<std::string> const& value) {
        if (value)
            write_field(out, key, text::lines_of(*value));
    };
    text_field("Title", page.title);
    text_field("Credit", page.credit);
    if (page.authors)
        write_field(out, "Author", std::vector<std::string_view>(page.authors->begin(), page.authors->end()));
    text_field("Source", page.source);
    text_field("Draft date", page.draft_date);
    text_field("Contact", page.contact);
    if (page.extra) {
        for (auto const& [key, value] : *page.extra)
            write_field(out, key, text::lines_of(value));
    }
    // The blank line ends the title page. With no fields written it is left out, and the script
    // starts on the first line.
    if (!out.empty())
        out.blank_line();
}

// The lines before the first blank one would be taken for a title page.
bool reads_as_title_page(std::string_view text)
{
    std::vector<std::string_view> lines = text::lines_of(text);
    // A title page has to open with a key, so any other first line settles the question.
    if (lines.empty() || !title_key_colon(lines.front()))
        return false;
    for (std::string_view line : lines) {
        if (is_blank(line))
            return false;
        auto colon = title_key_colon(line);
        // Indented lines are values of the key above them, so a colon inside one does not count.
        if (!colon || trim_start(line).size() != line.size())
            continue;
        std::string key(trim_end(trim_start(line.substr(0, *colon))));
        for (char& c : key) {
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        }
        if (is_known_title_key(key))
            return true;
    }
    return false;
}

bool action_needs_mark(std::string_view text)
{
    // Leading space is dropped and just the first line is judged, since the mark goes at the front
    // of the whole block. A line in capitals, such as "BANG", would otherwise read as a character
    // cue.
    std::string_view first = trim_start(text.substr(0, text.find('\n')));
    if (has_capital_letter(first) && !has_small_letter(first))
        return true;
    if (starts_with_heading_prefix(first) || starts_forced_heading(first) || first.starts_with("[["))
        return true;
    // These characters open other Fountain elements. "!" is among them because an action that
    // starts with one would lose it as a mark; it is written "!!".
    if (!first.empty() && std::string_view(">#~=@!").find(first.front()) != std::string_view::npos)
        return true;
    return is_capital_transition(first) || is_fixed_transition(first);
}

// A cue is read back as a cue only when its name is in capitals; others are forced with "@". Names
// that would read as another element, or that lack a capital, are forced too.
bool cue_needs_mark(std::string_view name)
{
    // A name without letters has no capital either, so "42" is written "@42". A closing colon
    // would suggest a transition.
    if (has_small_letter(name) || !has_capital_letter(name) || name.ends_with(':'))
        return true;
    if (is_fixed_transition(name) || name.starts_with("[[") || starts_with_heading_prefix(name) || starts_forced_heading(name))
        return true;
    return !name.empty() && std::string_view(">#~=@!").find(name.front()) != std::string_view::npos;
}

// Numbers as the web writes them: 5, 2.5, 0.1.
std::string number_text(double value)
{
    if (std::floor(value) == value && std::fabs(value) < 1e15) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.0f", value);
        return buffer;
    }
    char buffer[40];
    // Precision grows until the text parses back to the same double, which 17 significant digits
    // guarantee. For 2.5, one digit fails and two give "2.5".
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
        if (std::strtod(buffer, nullptr) == value)
            break;
    }
    return buffer;
}

void write_block(TextOut& out, Block const& block, bool first_block_of_body)
{
    switch (block.type) {
    case BlockType::SceneHeading: {
        // The dot forces a heading that has no usual prefix: "Kitchen" with scene number 4 becomes
        // ".KITCHEN #4#".
        std::string line = starts_with_heading_prefix(block.text) ? "" : ".";
        line += text::to_upper(block.text);
        if (block.scene_number && !block.scene_number->empty())
            line += " #" + *block.scene_number + "#";
        out.line(line);
        return;
    }
    case BlockType::Character: {
        // The order is fixed by the syntax: name, extension in parentheses, then the caret for
        // dual dialogue, as in "ANNA (V.O.) ^".
        std::string line = cue_needs_mark(block.text) ? "@" : "";
        line += block.text;
        if (block.extension && !block.extension->empty())
            line += " (" + *block.extension + ")";
        if (block.dual.value_or(false))
            line += " ^";
        out.line(line);
        return;
    }
    case BlockType::Transition: {
        std::string upper = text::to_upper(block.text);
        // Bare only when it reads back as a transition; any other text is forced with ">".
        bool bare = block.text.ends_with("TO:") && is_capital_transition(upper);
        out.line(bare ? upper : "> " + upper);
        return;
    }
    case BlockType::ActBreak:
    case BlockType::ActEnd:
        out.line("> " + text::to_upper(block.text) + " <");
        return;
    case BlockType::PageBreak:
        out.line("===");
        return;
    case BlockType::Section:
        // A missing depth, or one below 1, gives a single "#". The clamp comes before the cast,
        // which would turn a negative depth into a huge length.
        out.line(std::string(static_cast<std::size_t>(std::max(1, block.depth.value_or(1))), '#') + " " + block.text);
        return;
    case BlockType::Synopsis:
        out.line("= " + block.text);
        return;
    case BlockType::Note:
        out.line("[[" + block.text + "]]");
        return;
    case BlockType::AvRow: {
        // Both columns form one forced action of two lines. A length of 2.5 seconds is added as
        // the note "[[2.5s]]"; a missing or zero length adds nothing.
        std::string row = "!VIDEO: " + block.text + "\nAUDIO: " + block.audio.value_or("");
        if (block.seconds && *block.seconds != 0)
            row += " [[" + number_text(*block.seconds) + "s]]";
        out.line(row);
        return;
    }
    case BlockType::Action:
    case BlockType::Dialogue:
    case BlockType::Parenthetical:
    case BlockType::Centered:
    case BlockType::Lyric:
    case BlockType::Shot:
        break;
    default:
        // Novel paragraphs, chapter headings and scene breaks have no Fountain emphasis of their own.
        out.line(block.text);
        return;
    }

    // Only the types that broke out of the switch above get here. The action checks below see the
    // text with its emphasis marks, as a reader will.
    std::string text = write_emphasis(block.text, block.styles);
    switch (block.type) {
    case BlockType::Centered:
        out.line("> " + text + " <");
        return;
    case BlockType::Lyric:
        out.line("~" + text);
        return;
    case BlockType::Dialogue:
        // An empty line would end the speech, so a blank one is written as two spaces to keep the
        // dialogue together.
        for (std::string_view line : text::lines_of(text))
            out.line(is_blank(line) ? std::string_view("  ") : line);
        return;
    case BlockType::Action:
        if (action_needs_mark(text) || (first_block_of_body && reads_as_title_page(text)))
            text.insert(text.begin(), '!');
        out.line(text);
        return;
    default:
        out.line(text);
        return;
    }
}

}

std::string write_fountain(script::Document const& document)
{
    TextOut out;
    write_title_page(out, document.title_page);
    // Once a title page stands in front, the first block can't be mistaken for one.
    bool const title_page_written = !out.empty();
    for (std::size_t i = 0; i < document.blocks.size(); ++i) {
        Block const& block = *document.blocks[i];
        // Dialogue and parentheticals must follow the cue directly, as a blank line would cut them
        // off from it.
        if (i > 0 && block.type != BlockType::Dialogue && block.type != BlockType::Parenthetical)
            out.blank_line();
        write_block(out, block, i == 0 && !title_page_written);
    }
    return out.finish();
}

}
