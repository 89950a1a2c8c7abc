/*
 * Line-level tests and slicing for Fountain text, without any state between calls. Apart from
 * repaired_utf8, which builds a new string when it must, the functions return flags, offsets or
 * views into the text they were given, so that text has to stay alive as long as the result. White
 * space is judged by whole code points, while title keys, capitals and scene numbers are judged by
 * ASCII characters alone.
 */
#include <quillane/formats/fountain_syntax.h>
#include <quillane/text/code_point.h>
#include <quillane/text/character_class.h>
#include <quillane/text/white_space_runs.h>

#include <array>

namespace quillane::formats::fountain_syntax {

namespace {

bool is_ascii_letter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool is_ascii_digit(char c)
{
    return c >= '0' && c <= '9';
}

char ascii_upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Only text is folded to capitals, so the prefix must already be written in them.
bool starts_with_ignoring_case(std::string_view text, std::string_view upper_prefix)
{
    if (text.size() < upper_prefix.size())
        return false;
    for (std::size_t i = 0; i < upper_prefix.size(); ++i) {
        if (ascii_upper(text[i]) != upper_prefix[i])
            return false;
    }
    return true;
}

bool is_scene_number_character(char c)
{
    return is_ascii_letter(c) || is_ascii_digit(c) || c == '_' || c == '.' || c == '-';
}

}

// Returns nothing when every byte is valid, which spares the caller a copy. Otherwise copied marks
// the first byte not yet taken over, and valid stretches are appended whole between the
// replacements.
std::optional<std::string> repaired_utf8(std::string_view text)
{
    std::optional<std::string> repaired;
    std::size_t copied = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        text::CodePoint cp = text::decode_utf8(text, i);
        if (!cp.valid) {
            if (!repaired)
                repaired.emplace().reserve(text.size() + 16);
            repaired->append(text, copied, i - copied);
            text::append_utf8(*repaired, U'\uFFFD');
            copied = i + cp.byte_length;
        }
        i += cp.byte_length;
    }
    if (repaired)
        repaired->append(text, copied);
    return repaired;
}

bool is_blank(std::string_view line)
{
    return line.empty() || text::skip_white_space(line, 0) == line.size();
}

std::string_view trim_end(std::string_view line)
{
    std::size_t end = line.size();
    // Steps back by whole characters, because white space may take several bytes and its last byte
    // alone doesn't identify it.
    while (end > 0) {
        std::size_t before = text::previous_code_point_offset(line, end);
        if (!text::is_white_space_character(text::decode_utf8(line, before).value))
            break;
        end = before;
    }
    return line.substr(0, end);
}

std::string_view trim_start(std::string_view line)
{
    return line.substr(text::skip_white_space(line, 0));
}

std::string_view trim(std::string_view line)
{
    return trim_end(trim_start(line));
}

bool starts_with_heading_prefix(std::string_view content)
{
    // Any of the forms may match, each needing a period or white space right after it; the longer
    // ones come first only for clarity, since every one that fits counts.
    static constexpr std::array<std::string_view, 6> prefixes { "INT./EXT", "INT/EXT", "I/E", "INT", "EXT", "EST" };
    for (std::string_view prefix : prefixes) {
        // A prefix that is the entire line is no heading, and the size check also keeps the next
        // lookup inside the text. "INTERIOR" fails below because an "E" follows "INT".
        if (!starts_with_ignoring_case(content, prefix) || content.size() == prefix.size())
            continue;
        if (content[prefix.size()] == '.' || text::is_white_space_character(text::decode_utf8(content, prefix.size()).value))
            return true;
    }
    return false;
}

bool starts_forced_heading(std::string_view content)
{
    if (content.size() < 2 || content[0] != '.')
        return false;
    // Asking for a letter or digit after the period keeps a line that starts with an ellipsis from
    // becoming a heading.
    char32_t next = text::decode_utf8(content, 1).value;
    return text::is_letter(next) || text::is_digit(next);
}

bool is_fixed_transition(std::string_view content)
{
    return content == "FADE IN:" || content == "FADE OUT." || content == "FADE TO BLACK." || content == "CUT TO BLACK.";
}

bool is_capital_transition(std::string_view content)
{
    constexpr std::string_view ending = "TO:";
    // Something must stand before the ending, so a bare "TO:" is refused. "CUT TO:" passes, and
    // "Cut TO:" fails on its small letters.
    if (content.size() <= ending.size() || !content.ends_with(ending))
        return false;
    for (char c : content.substr(0, content.size() - ending.size())) {
        bool allowed = (c >= 'A' && c <= 'Z') || is_ascii_digit(c) || c == ' ' || c == '.' || c == '\'' || c == '-';
        if (!allowed)
            return false;
    }
    return true;
}

bool has_capital_letter(std::string_view text)
{
    for (char c : text) {
        if (c >= 'A' && c <= 'Z')
            return true;
    }
    return false;
}

bool has_small_letter(std::string_view text)
{
    for (char c : text) {
        if (c >= 'a' && c <= 'z')
            return true;
    }
    return false;
}

// Gives the byte offset of the colon: 10 for "Draft date: May". Any other character before the
// colon, such as the period in "INT. HOUSE:", rules the line out.
std::optional<std::size_t> title_key_colon(std::string_view line)
{
    std::size_t i = 0;
    while (i < line.size() && (is_ascii_letter(line[i]) || line[i] == ' '))
        ++i;
    if (i == 0 || i == line.size() || line[i] != ':')
        return std::nullopt;
    return i;
}

// Compares exactly, so the key must come trimmed and in small letters.
bool is_known_title_key(std::string_view key)
{
    static constexpr std::array<std::string_view, 14> known {
        "title", "credit", "author", "authors", "source", "draft date", "contact",
        "copyright", "notes", "revision", "date", "contact info", "based on", "draft",
    };
    for (std::string_view candidate : known) {
        if (candidate == key)
            return true;
    }
    return false;
}

// Scans backwards from the closing mark. In "INT. HOUSE #12A#" close is 15, first stops at 12 and
// open is 11; the result has start 10, the length of the heading without its trailing space, and
// the number "12A".
std::optional<TrailingSceneNumber> trailing_scene_number(std::string_view content)
{
    std::string_view body = trim_end(content);
    if (body.empty() || body.back() != '#')
        return std::nullopt;
    std::size_t close = body.size() - 1;
    std::size_t first = close;
    while (first > 0 && is_scene_number_character(body[first - 1]))
        --first;
    // Refuses an empty number ("##"), a missing opening mark, and a number with a space in it,
    // since the scan stops at the space instead of a mark.
    if (first == close || first == 0 || body[first - 1] != '#')
        return std::nullopt;
    std::size_t open = first - 1;
    return TrailingSceneNumber { trim_end(body.substr(0, open)).size(), body.substr(first, close - first) };
}

}
