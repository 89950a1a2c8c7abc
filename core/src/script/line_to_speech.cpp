/*
 * Recognises an action line typed as "NAME: speech" or "NAME (extension): speech" and splits it
 * into a character cue and a dialogue block. read_name_line returns just the parsed parts, while
 * convert_name_line returns the edits that make the split; both rest on find_name_line, so they
 * accept the same text. The parser's offsets are UTF-8 bytes and are turned into UTF-16 lengths
 * before they are used on style runs.
 */
#include <quillane/script/line_to_speech.h>
#include <quillane/script/new_document.h>
#include <quillane/text/character_class.h>
#include <quillane/text/code_point.h>
#include <quillane/text/utf16.h>
#include <quillane/text/white_space_runs.h>
#include <quillane/text/whitespace.h>

#include <algorithm>

namespace quillane::script {

namespace {

// Counted in UTF-16 units, without the blanks after the name.
constexpr std::size_t max_name_length = 31;

// Words that open transitions, scene headings, inserts and act breaks in action written with a colon.
constexpr std::string_view not_names[] = {
    "INT", "EXT", "EST", "I/E", "FADE", "FADE IN", "FADE OUT", "CUT", "DISSOLVE", "SMASH CUT", "MATCH CUT",
    "JUMP CUT", "BACK", "INTERCUT", "SUPER", "SUPERIMPOSE", "TITLE", "TITLE CARD", "CARD", "CHYRON", "LATER",
    "MOMENTS LATER", "CONTINUOUS", "MONTAGE", "SERIES OF SHOTS", "FLASHBACK", "END FLASHBACK", "INSERT",
    "ANGLE ON", "CLOSE ON", "POV", "BACK TO SCENE", "NOTE", "SFX", "VFX", "MUSIC", "SOUND", "GFX", "LOGO",
    "THE END", "END", "SCENE", "ACT", "TEASER", "TAG", "COLD OPEN",
};

bool is_name_character(char32_t c)
{
    return text::is_upper_case_letter(c) || (c >= '0' && c <= '9') || c == ' ' || c == '.' || c == '\''
        || c == U'\u2019' || c == '-';
}

bool is_word_character(char32_t c)
{
    return text::is_letter(c) || text::is_digit(c) || c == '_';
}

bool ends_in_word_to(std::string_view name)
{
    if (name.size() < 2 || name.substr(name.size() - 2) != "TO")
        return false;
    if (name.size() == 2)
        return true;
    std::size_t before = text::previous_code_point_offset(name, name.size() - 2);
    return !is_word_character(text::decode_utf8(name, before).value);
}

// "ACT ONE", "ACT 2": an act break, not a name.
bool is_act_and_one_word(std::string_view name)
{
    if (name.substr(0, 4) != "ACT ")
        return false;
    std::size_t word = name.find_first_not_of(' ', 4);
    return word != std::string_view::npos && name.find(' ', word) == std::string_view::npos;
}

// The list is matched against the whole name, so "CUT" is refused while "CUTTER" passes.
bool is_not_a_name(std::string_view name)
{
    return std::find(std::begin(not_names), std::end(not_names), name) != std::end(not_names) || ends_in_word_to(name)
        || is_act_and_one_word(name);
}

// The runs over [start, end) of the old text, moved to start at 0.
StyleRuns clip_styles(StyleRuns const& runs, std::size_t start, std::size_t end)
{
    StyleRuns out;
    for (StyleRun run : runs) {
        run.start = std::max(run.start, start);
        run.end = std::min(run.end, end);
        // Runs that lie outside the range, or just touch its edge, end up empty here and are
        // dropped. A run 3–10 cut to [5, 20) becomes 5–10 and is stored as 0–5.
        if (run.start >= run.end)
            continue;
        run.start -= start;
        run.end -= start;
        out.push_back(run);
    }
    return out;
}

// name_end and line_start are byte offsets into the parsed text; convert_name_line needs them to
// cut the styles at the same places as the words.
struct NameLineSpan {
    NameLine parts;
    std::size_t name_end = 0;
    std::size_t line_start = 0;
};

// One pass, no backtracking: the name class holds neither "(" nor ":", so where the name can end is
// fixed by the first character outside it.
std::optional<NameLineSpan> find_name_line(std::string_view text)
{
    // The first character must be an upper-case letter, so name_end is above zero once the loop
    // has run, and a line opening with a digit or dash is refused.
    if (text.empty() || !text::is_upper_case_letter(text::decode_utf8(text, 0).value))
        return std::nullopt;
    // Blanks at the end of the run belong to the optional blanks after the name.
    std::size_t run_end = 0;
    std::size_t name_end = 0;
    while (run_end < text.size()) {
        text::CodePoint cp = text::decode_utf8(text, run_end);
        if (!is_name_character(cp.value))
            break;
        run_end += cp.byte_length;
        if (cp.value != ' ')
            name_end = run_end;
    }
    if (text::utf16_length(text.substr(0, name_end)) > max_name_length)
        return std::nullopt;

    std::size_t i = text::skip_white_space(text, run_end);
    std::optional<std::string> extension;
    if (i < text.size() && text[i] == '(') {
        std::size_t close = text.find(')', i + 1);
        // The colon must follow the closing bracket directly. "ANNA (V.O.): Hello." gives the name
        // ANNA, the extension V.O. and line_start 13, while a blank before the colon refuses the
        // line.
        if (close == std::string_view::npos || close + 1 >= text.size() || text[close + 1] != ':')
            return std::nullopt;
        extension = std::string(text::trim(text.substr(i + 1, close - i - 1)));
        i = close + 1;
    }
    if (i >= text.size() || text[i] != ':')
        return std::nullopt;
    std::size_t line_start = text::skip_white_space(text, i + 1);
    std::string line(text::trim(text.substr(line_start)));
    if (line.empty())
        return std::nullopt;
    std::string name(text.substr(0, name_end));
    if (is_not_a_name(name))
        return std::nullopt;
    // Empty brackets, as in "ANNA (): Hello.", count as no extension.
    if (extension && extension->empty())
        extension.reset();
    return NameLineSpan { { std::move(name), std::move(extension), std::move(line) }, name_end, line_start };
}

}

std::optional<NameLine> read_name_line(std::string_view text)
{
    auto span = find_name_line(text);
    if (!span)
        return std::nullopt;
    return std::move(span->parts);
}

std::optional<NameLineConversion> convert_name_line(Block const& action, IdMaker& ids)
{
    if (action.type != BlockType::Action)
        return std::nullopt;
    auto span = find_name_line(action.text);
    if (!span)
        return std::nullopt;
    std::string_view text = action.text;

    BlockChanges cue;
    cue.type = BlockType::Character;
    cue.text = span->parts.name;
    if (span->parts.extension)
        cue.extension = span->parts.extension;
    Block dialogue = new_block(ids, BlockType::Dialogue, span->parts.line);
    if (!action.styles.empty()) {
        // Runs stored for the whole line would point past the end of the shorter cue.
        cue.styles = clip_styles(action.styles, 0, text::utf16_length(text.substr(0, span->name_end)));
        std::size_t line_start = text::utf16_length(text.substr(0, span->line_start));
        // The length comes from the trimmed speech, so runs over blanks at the end of the action
        // are cut off.
        dialogue.styles = clip_styles(action.styles, line_start, line_start + text::utf16_length(dialogue.text));
    }
    std::string dialogue_id = dialogue.id;
    std::vector<BlockEdit> edits;
    // Both edits carry the action's id: the existing block turns into the cue, and the speech is a
    // new block, whose id was copied out above because the block is moved here.
    edits.push_back(BlockUpdate { action.id, std::move(cue) });
    edits.push_back(BlockInsert { action.id, std::make_shared<Block const>(std::move(dialogue)) });
    return NameLineConversion { std::move(edits), std::move(dialogue_id) };
}

}
