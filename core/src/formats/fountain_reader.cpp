/*
 * Turns Fountain text into a script document in one forward pass over the body. The text is first
 * normalized, then a title page is taken off the top if there is one, and the remaining lines go
 * one by one to BodyReader along with whether their neighbours are blank. BodyReader keeps the
 * blocks made so far and whether a speech is open; those two and the neighbours decide what a line
 * becomes. Emphasis is parsed last, once the lines of each block are joined. No step reports an
 * error: a body line that fits no other rule becomes action.
 */
#include <quillane/formats/fountain_emphasis.h>
#include <quillane/formats/fountain_reader.h>
#include <quillane/formats/fountain_syntax.h>
#include <quillane/script/character_cue.h>
#include <quillane/script/new_document.h>
#include <quillane/text/white_space_runs.h>

#include <optional>
#include <string>
#include <vector>

namespace quillane::formats {

namespace {

using namespace fountain_syntax;
using script::Block;
using script::BlockType;

// One line feed for every line end, and the boneyard (/* … */) cut out before anything is read. A
// "/*" that never closes stays as text, and so does everything after it. Bytes that are not UTF-8
// become U+FFFD. Nothing when the text needs none of this, so that a large file is not copied.
std::optional<std::string> prepare(std::string_view input)
{
    std::optional<std::string> converted;
    if (input.find('\r') != std::string_view::npos) {
        std::string& text = converted.emplace();
        text.reserve(input.size());
        for (std::size_t from = 0; from < input.size();) {
            std::size_t cr = input.find('\r', from);
            if (cr == std::string_view::npos) {
                text.append(input, from);
                break;
            }
            text.append(input, from, cr - from);
            text += '\n';
            // A carriage return and line feed pair counts as one line end, and a lone carriage
            // return as one too, so "a\r\nb\rc" becomes three lines.
            from = cr + 1 < input.size() && input[cr + 1] == '\n' ? cr + 2 : cr + 1;
        }
    }
    std::string_view text = converted ? std::string_view(*converted) : input;

    std::string kept;
    std::size_t from = 0;
    for (;;) {
        std::size_t open = text.find("/*", from);
        if (open == std::string_view::npos)
            break;
        // The search starts after the opening mark, so its asterisk can't also serve as the start
        // of the closing one. Line feeds inside the cut go with it, which joins the text before
        // and after into one line.
        std::size_t close = text.find("*/", open + 2);
        if (close == std::string_view::npos)
            break;
        kept.append(text, from, open - from);
        from = close + 2;
    }
    if (from > 0) {
        kept.append(text, from);
        // text may be a view of the string that converted holds, so this move has to wait until
        // the last append has read from it. The view is then set anew.
        converted = std::move(kept);
    }
    // Last, since cutting out a boneyard may join stray bytes into a character.
    text = converted ? std::string_view(*converted) : input;
    if (auto repaired = repaired_utf8(text))
        return repaired;
    return converted;
}

// Walks the lines of a text without keeping a list of them: a file of line feeds alone would make a
// list far larger than the file.
class LineReader {
public:
    // A start equal to the size still yields one empty line, while a start beyond it yields none.
    // The second is what position() gives after the last line, so a new reader can continue from
    // there in either case.
    LineReader(std::string_view text, std::size_t start)
        : m_text(text)
        , m_position(start)
        , m_done(start > text.size())
    {
    }

    // Whatever follows the last line feed is a line even when empty: "a\n" gives "a" and then "".
    std::optional<std::string_view> next()
    {
        if (m_done)
            return std::nullopt;
        std::size_t end = m_text.find('\n', m_position);
        if (end == std::string_view::npos) {
            m_done = true;
            return m_text.substr(m_position);
        }
        std::string_view line = m_text.substr(m_position, end - m_position);
        m_position = end + 1;
        return line;
    }

    /// Where the line after the last one read starts.
    std::size_t position() const { return m_done ? m_text.size() + 1 : m_position; }

private:
    std::string_view m_text;
    std::size_t m_position;
    bool m_done;
};

std::string lower_ascii(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

bool starts_with_white_space(std::string_view line)
{
    return !line.empty() && text::skip_white_space(line, 0) > 0;
}

std::string join_lines(std::vector<std::string> const& lines)
{
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i)
            out += '\n';
        out += lines[i];
    }
    return out;
}

struct TitlePageRead {
    script::TitlePage page;
    /// Where the body starts, in bytes; past the end when the whole text was title page.
    std::size_t body_start = 0;
};

// Walks the opening lines twice: once to decide whether they are a title page at all, then again
// to collect the entries. Nothing is returned when the text starts straight with the body, which
// then begins at byte 0.
std::optional<TitlePageRead> read_title_page(std::string_view text)
{
    LineReader lines(text, 0);
    auto first = lines.next();
    if (!first || is_blank(*first) || !title_key_colon(*first))
        return std::nullopt;
    // The shape of a key isn't enough. A script that opens with "FADE IN:" has letters, spaces and
    // a colon too, and without a known key somewhere in the paragraph it would be swallowed as a
    // title page.
    bool known = false;
    for (auto line = first; line && !is_blank(*line); line = lines.next()) {
        if (starts_with_white_space(*line))
            continue;
        if (auto colon = title_key_colon(*line); colon && is_known_title_key(lower_ascii(trim(line->substr(0, *colon)))))
            known = true;
    }
    if (!known)
        return std::nullopt;

    struct Entry {
        std::string key;
        std::vector<std::string> values;
        // Number of the line where the key was last given. Entries stay in order of first
        // appearance, so their position can't tell which was written later.
        std::size_t last_line = 0;
    };
    std::vector<Entry> entries;
    Entry* current = nullptr;
    LineReader again(text, 0);
    std::size_t line_number = 0;
    for (auto line = again.next(); line && !is_blank(*line); line = again.next(), ++line_number) {
        auto colon = starts_with_white_space(*line) ? std::nullopt : title_key_colon(*line);
        if (!colon) {
            if (current)
                current->values.emplace_back(trim(*line));
            continue;
        }
        std::string key = lower_ascii(trim(line->substr(0, *colon)));
        // Cleared first so that the search below decides between reusing an entry and adding one.
        current = nullptr;
        for (Entry& entry : entries) {
            if (entry.key == key)
                current = &entry;
        }
        // A key given twice keeps its place and takes its second value.
        if (current) {
            current->values.clear();
        } else {
            entries.push_back(Entry { std::move(key), {}, 0 });
            // push_back may move the entries to new storage, so the pointer is taken again from
            // the vector after each addition.
            current = &entries.back();
        }
        current->last_line = line_number;
        // The value may stand on the key's own line, on the lines below, or both. "Title:"
        // followed by indented "Big" and "Night" skips the empty value here and is joined later as
        // "Big\nNight".
        std::string_view value = trim(line->substr(*colon + 1));
        if (!value.empty())
            current->values.emplace_back(value);
    }

    TitlePageRead read;
    // The loop has already consumed the blank line that ends the title page, so the body starts
    // just after it.
    read.body_start = again.position();
    Entry const* authors = nullptr;
    for (Entry const& entry : entries) {
        if (entry.key == "title")
            read.page.title = join_lines(entry.values);
        else if (entry.key == "credit")
            read.page.credit = join_lines(entry.values);
        else if (entry.key == "source")
            read.page.source = join_lines(entry.values);
        else if (entry.key == "draft date")
            read.page.draft_date = join_lines(entry.values);
        else if (entry.key == "contact")
            read.page.contact = join_lines(entry.values);
        else if (entry.key == "author" || entry.key == "authors") {
            // "author" and "authors" fill the same field, and the one given last wins. With
            // "Author: A", "Authors: B", "Author: C" the first entry has last_line 2 against 1, so
            // C is kept.
            if (!authors || entry.last_line > authors->last_line)
                authors = &entry;
        } else {
            if (!read.page.extra)
                read.page.extra.emplace();
            read.page.extra->emplace_back(entry.key, join_lines(entry.values));
        }
    }
    if (authors)
        read.page.authors = authors->values;
    return read;
}

bool starts_and_ends(std::string_view content, std::string_view open, std::string_view close)
{
    // The length check means a match is at least as long as both marks together, so callers can
    // subtract their sizes without going below zero.
    return content.size() >= open.size() + close.size() && content.starts_with(open) && content.ends_with(close);
}

// Blocks of the other types keep their asterisks, underscores and backslashes exactly as typed.
bool takes_emphasis(BlockType type)
{
    switch (type) {
    case BlockType::Action:
    case BlockType::Dialogue:
    case BlockType::Parenthetical:
    case BlockType::Centered:
    case BlockType::Lyric:
    case BlockType::Shot:
        return true;
    default:
        return false;
    }
}

class BodyReader {
public:
    explicit BodyReader(script::IdMaker& ids)
        : m_ids(ids)
    {
    }

    // A document holds at most 50,000 blocks and the document reader refuses more. Reading stops
    // one block past that, so a hostile file of millions of tiny paragraphs can't exhaust memory,
    // and the result is still refused rather than silently cut short.
    bool full() const { return m_blocks.size() > script::document_limits::blocks; }

    // The first rule that fits wins, so the order of the tests matters. Rules look at the trimmed
    // content; raw is kept for the two-blank test and for action, where indentation counts.
    void read_line(std::string_view raw, bool previous_blank, bool next_blank)
    {
        std::string_view content = trim(raw);
        if (content.empty()) {
            // Two blanks keep an empty line inside a speech; any other blank line ends the speech.
            if (m_dialogue_mode && raw == "  ") {
                // Adds only half of the gap: append_line puts in the other line feed, so "a", two
                // blanks and "b" give "a\n\nb". After a cue or a parenthetical there is no
                // dialogue to extend, but the speech stays open.
                if (last_is(BlockType::Dialogue))
                    m_blocks.back().text += '\n';
            } else {
                m_dialogue_mode = false;
            }
            return;
        }
        // Comes before every other rule, so inside a speech a line starting with "#" or "INT." is
        // still dialogue. After a parenthetical the next line starts a new dialogue block.
        if (m_dialogue_mode) {
            if (starts_and_ends(content, "(", ")"))
                add(BlockType::Parenthetical, content);
            else if (last_is(BlockType::Dialogue))
                append_line(content);
            else
                add(BlockType::Dialogue, content);
            return;
        }
        if (content.size() >= 3 && content.find_first_not_of('=') == std::string_view::npos) {
            add(BlockType::PageBreak, {});
            return;
        }
        if (content[0] == '#') {
            int depth = 0;
            // Depth stops at 6 and further number signs belong to the text: seven of them before "
            // A" give depth 6 and "# A".
            while (depth < 6 && static_cast<std::size_t>(depth) < content.size() && content[depth] == '#')
                ++depth;
            Block& section = add(BlockType::Section, trim_start(content.substr(depth)));
            section.depth = depth;
            return;
        }
        // Exactly two equals signs at the start are neither a page break nor a synopsis, and such
        // a line goes on to the rules below.
        if (content[0] == '=' && (content.size() == 1 || content[1] != '=')) {
            add(BlockType::Synopsis, trim(content.substr(1)));
            return;
        }
        if (starts_and_ends(content, "[[", "]]")) {
            add(BlockType::Note, trim(content.substr(2, content.size() - 4)));
            return;
        }
        // Must be tested before the transition, which also starts with ">".
        if (starts_and_ends(content, ">", "<")) {
            add(BlockType::Centered, trim(content.substr(1, content.size() - 2)));
            return;
        }
        if (content[0] == '>') {
            add(BlockType::Transition, trim(content.substr(1)));
            return;
        }
        if (content[0] == '~') {
            add(BlockType::Lyric, trim(content.substr(1)));
            return;
        }
        // The mark always starts a new block, even right after another action line, and spaces
        // following it are kept.
        if (content[0] == '!') {
            add(BlockType::Action, content.substr(1));
            return;
        }
        bool forced_heading = starts_forced_heading(content);
        if (forced_heading || starts_with_heading_prefix(content)) {
            // A would-be heading with no blank line after it is action, though in capitals it
            // would otherwise pass for a cue.
            if (next_blank)
                read_heading(forced_heading ? content.substr(1) : content);
            else
                read_action(raw, previous_blank);
            return;
        }
        // The fixed phrases count anywhere outside a speech. Other lines in capitals ending in
        // "TO:" need a blank line on both sides.
        if (is_fixed_transition(content) || (is_capital_transition(content) && previous_blank && next_blank)) {
            add(BlockType::Transition, content);
            return;
        }
        // A cue needs something to follow it, so a name in capitals standing alone between blank
        // lines is action. read_cue may also refuse, and the line then falls through.
        if (previous_blank && !next_blank && read_cue(content))
            return;
        read_action(raw, previous_blank);
    }

    script::Blocks finish()
    {
        script::Blocks blocks;
        blocks.reserve(m_blocks.size());
        for (Block& block : m_blocks) {
            if (takes_emphasis(block.type) && block.text.find_first_of("*_\\") != std::string::npos) {
                // Parsed on the joined text, so a pair of marks may open on one line of a block
                // and close on a later one.
                EmphasisText read = parse_emphasis(block.text, script::block_limits::styles);
                block.text = std::move(read.text);
                block.styles = std::move(read.styles);
            }
            blocks.push_back(std::make_shared<Block const>(std::move(block)));
        }
        m_blocks.clear();
        return blocks;
    }

private:
    // The reference points into m_blocks and holds only until the next add, which may move the
    // blocks.
    Block& add(BlockType type, std::string_view text)
    {
        m_blocks.push_back(script::new_block(m_ids, type, std::string(text)));
        return m_blocks.back();
    }

    bool last_is(BlockType type) const { return !m_blocks.empty() && m_blocks.back().type == type; }

    // Needs at least one block; callers check last_is first.
    void append_line(std::string_view line)
    {
        std::string& text = m_blocks.back().text;
        text += '\n';
        text += line;
    }

    // Keeps the indentation and drops white space at the end. Consecutive lines share one block,
    // and a blank line between them starts another.
    void read_action(std::string_view raw, bool previous_blank)
    {
        if (last_is(BlockType::Action) && !previous_blank)
            append_line(trim_end(raw));
        else
            add(BlockType::Action, trim_end(raw));
    }

    // "INT. HOUSE #12A#" gives the heading "INT. HOUSE" with the scene number "12A".
    void read_heading(std::string_view content)
    {
        std::optional<std::string> number;
        if (auto trailing = trailing_scene_number(content)) {
            number = std::string(trailing->number);
            content = content.substr(0, trailing->start);
        }
        Block& heading = add(BlockType::SceneHeading, trim(content));
        heading.scene_number = std::move(number);
    }

    // Adds a block only when it returns true, so after a refusal the caller can still read the
    // same line as action. The content must not be empty.
    bool read_cue(std::string_view content)
    {
        bool forced = content[0] == '@';
        if (forced)
            content = trim_start(content.substr(1));
        // The dual mark is taken off before the cue is split, so that it doesn't end up in the
        // name or the extension.
        bool dual = !content.empty() && content.back() == '^';
        if (dual)
            content = trim_end(content.substr(0, content.size() - 1));
        // The capitals test looks at A to Z and a to z alone, so a name without any of those
        // capitals needs the "@". A colon at the end also rules a name out unless it is forced.
        script::CueLine cue = script::parse_cue(content);
        // Only the name must be in capitals; the extensions may be in any case.
        if (!forced && !(has_capital_letter(cue.name) && !has_small_letter(cue.name) && !cue.name.ends_with(':')))
            return false;
        Block& block = add(BlockType::Character, cue.name);
        block.extension = std::move(cue.extension);
        if (dual)
            block.dual = true;
        m_dialogue_mode = true;
        return true;
    }

    script::IdMaker& m_ids;
    std::vector<Block> m_blocks;
    // Set by a cue; while it is set, lines that aren't blank become dialogue or parentheticals.
    bool m_dialogue_mode = false;
};

}

script::DocumentPtr read_fountain(std::string_view input, script::IdMaker& ids, script::FormatId format)
{
    // text and every line read from it are views into this string or into the input, so it has to
    // outlive the loop. Blocks copy what they keep.
    std::optional<std::string> const prepared = prepare(input);
    std::string_view const text = prepared ? std::string_view(*prepared) : input;
    script::TitlePage title_page;
    std::size_t body_start = 0;
    if (auto read = read_title_page(text)) {
        title_page = std::move(read->page);
        body_start = read->body_start;
    }

    BodyReader body(ids);
    LineReader lines(text, body_start);
    // Lines before the first and after the last count as blank.
    bool previous_blank = true;
    auto current = lines.next();
    bool current_blank = !current || is_blank(*current);
    // Reads one line ahead, because headings, transitions and cues depend on whether the next line
    // is blank.
    auto next = current ? lines.next() : std::nullopt;
    while (current && !body.full()) {
        bool next_blank = !next || is_blank(*next);
        body.read_line(*current, previous_blank, next_blank);
        previous_blank = current_blank;
        current = next;
        // The blank tests are handed along with the lines, so each line is tested once.
        current_blank = next_blank;
        next = current ? lines.next() : std::nullopt;
    }
    return script::new_document(ids, format, body.finish(), std::move(title_page));
}

}
