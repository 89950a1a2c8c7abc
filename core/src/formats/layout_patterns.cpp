/*
 * Recognises the shapes of printed script lines with hand-written scans over bytes. The skipping
 * helpers take a text and an offset and return the offset after what they matched, or the same
 * offset when nothing matched, so callers chain them and compare offsets to learn whether
 * something was there. The public tests build on these, from scene numbers up to whole headings,
 * transitions and page furniture. No state is kept between calls. Only ASCII letters have a case
 * here, so an accented letter counts neither as a capital nor as a small one.
 */
#include "layout_patterns.h"

#include <array>

namespace quillane::formats::layout_patterns {

namespace {

// Leaves the bytes of multi-byte UTF-8 characters as they are and doesn't depend on the locale, so
// comparisons through it fold A to Z only.
char ascii_upper(char c)
{
    return is_ascii_lower(c) ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr std::string_view no_break_space = "\xC2\xA0";
constexpr std::string_view right_single_quote = "\xE2\x80\x99";

// The byte length of the white space character at `at` (ASCII white space or a no-break space), or 0.
std::size_t space_at(std::string_view text, std::size_t at)
{
    if (at >= text.size())
        return 0;
    if (is_ascii_space(text[at]))
        return 1;
    if (text.substr(at).starts_with(no_break_space))
        return no_break_space.size();
    return 0;
}

// Stops at the end of the text too, because space_at gives 0 there.
std::size_t skip_spaces(std::string_view text, std::size_t at)
{
    while (std::size_t length = space_at(text, at))
        at += length;
    return at;
}

std::size_t skip_digits(std::string_view text, std::size_t at)
{
    while (at < text.size() && is_ascii_digit(text[at]))
        ++at;
    return at;
}

// The empty check matters: without it a text with no digits at all would count as a number, and so
// would a lone "." once its period is taken off.
bool all_digits(std::string_view text)
{
    return !text.empty() && skip_digits(text, 0) == text.size();
}

// The prefixes in the order the heading pattern tries them; each must be followed by a period or
// white space.
constexpr std::array<std::string_view, 8> heading_prefixes = {
    "INT./EXT", "INT/EXT", "EXT./INT", "EXT/INT", "I/E", "INT", "EXT", "EST",
};

// `at` may equal the text's size but not exceed it, or substr throws. Any matching prefix gives
// the same answer, so "INT./EXT. HOUSE" would pass on "INT" alone.
bool heading_prefix_at(std::string_view text, std::size_t at)
{
    std::string_view rest = text.substr(at);
    for (std::string_view prefix : heading_prefixes) {
        if (!starts_with_ignoring_case(rest, prefix))
            continue;
        // The size test keeps the index inside the text, so a bare "INT" is no heading. "INTERIOR"
        // fails because an E follows the prefix.
        if (prefix.size() < rest.size() && (rest[prefix.size()] == '.' || space_at(rest, prefix.size())))
            return true;
    }
    return false;
}

// Capitals, spaces, periods, apostrophes and hyphens: the letters of a cue's name or a transition.
// The length of the character at `at` when it is one of them, else 0.
std::size_t name_character_at(std::string_view text, std::size_t at)
{
    char c = text[at];
    if (is_ascii_upper(c) || c == ' ' || c == '.' || c == '\'' || c == '-')
        return 1;
    if (text.substr(at).starts_with(right_single_quote))
        return right_single_quote.size();
    return 0;
}

// True for an empty text, so a caller that needs a name must check the length itself, as
// is_transition does.
bool only_name_characters(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = name_character_at(text, at);
        if (!length)
            return false;
        at += length;
    }
    return true;
}

// Takes off one character at most: "12." becomes "12", but "12.." still ends in a period.
std::string_view without_final(std::string_view text, char c)
{
    if (!text.empty() && text.back() == c)
        text.remove_suffix(1);
    return text;
}

}

bool is_ascii_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool is_ascii_upper(char c)
{
    return c >= 'A' && c <= 'Z';
}

bool is_ascii_lower(char c)
{
    return c >= 'a' && c <= 'z';
}

bool is_ascii_digit(char c)
{
    return c >= '0' && c <= '9';
}

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (ascii_upper(text[i]) != ascii_upper(prefix[i]))
            return false;
    }
    return true;
}

bool equals_ignoring_case(std::string_view text, std::string_view other)
{
    return text.size() == other.size() && starts_with_ignoring_case(text, other);
}

bool contains_ignoring_case(std::string_view text, std::string_view part)
{
    // Must come before the loop, which reads part[0].
    if (part.empty())
        return true;
    // Candidates start where the first letter matches; comparing from each is at most
    // text × part, and the parts looked for are a few letters long.
    for (std::size_t at = 0; at + part.size() <= text.size(); ++at) {
        if (ascii_upper(text[at]) == ascii_upper(part[0]) && starts_with_ignoring_case(text.substr(at), part))
            return true;
    }
    return false;
}

// Digits, punctuation and non-ASCII bytes are neutral: "ROOM 12" passes, while "12" alone fails
// for want of a capital.
bool in_capitals(std::string_view text)
{
    bool capital = false;
    for (char c : text) {
        if (is_ascii_lower(c))
            return false;
        capital = capital || is_ascii_upper(c);
    }
    return capital;
}

bool has_small_letter(std::string_view text)
{
    for (char c : text) {
        if (is_ascii_lower(c))
            return true;
    }
    return false;
}

namespace {

bool is_ascii_letter(char c, Letters letters)
{
    return is_ascii_upper(c) || (letters == Letters::AnyCase && is_ascii_lower(c));
}

std::size_t skip_letters(std::string_view text, std::size_t at, Letters letters, int most)
{
    for (int count = 0; count < most && at < text.size() && is_ascii_letter(text[at], letters); ++count)
        ++at;
    return at;
}

}

// Returns an offset, not a length of digits: "2-B" gives 3. At least one digit is required after
// the optional leading letters, so "ABC1" gives 0, its third letter standing where a digit must
// be.
std::size_t scene_number_end(std::string_view text, Letters letters)
{
    // Lettered before ("A1") or after ("12A"), and parts joined by a hyphen or a period ("2-B", "4.1").
    std::size_t at = skip_letters(text, 0, letters, 2);
    std::size_t digits_end = skip_digits(text, at);
    if (digits_end == at)
        return 0;
    at = skip_letters(text, digits_end, letters, 2);
    while (at + 1 < text.size() && (text[at] == '-' || text[at] == '.')) {
        std::size_t part = skip_letters(text, skip_digits(text, at + 1), letters, 2);
        // A joiner with nothing usable after it stays outside the number: in "4. INT" the scan
        // ends at 1, before the period.
        if (part == at + 1)
            break;
        at = part;
    }
    return at;
}

bool starts_with_heading(std::string_view text)
{
    // A scene number, then white space. A text that starts with a number can't start with a prefix,
    // so there is nothing to retry without the number.
    std::size_t at = scene_number_end(text, Letters::AnyCase);
    if (at > 0) {
        std::size_t after = skip_spaces(text, at);
        // Without white space the digits aren't a separate scene number, as in "12INT. HOUSE".
        if (after == at)
            return false;
        at = after;
    }
    return heading_prefix_at(text, at);
}

// Stricter than starts_with_heading about the number, whose letters must be capitals: "12a INT.
// HOUSE" is a heading there but gives nothing here. A caller needs a fallback for that case.
std::optional<NumberedHeading> numbered_heading(std::string_view text)
{
    std::size_t at = scene_number_end(text, Letters::Capitals);
    if (at == 0)
        return std::nullopt;
    std::string_view number = text.substr(0, at);
    std::size_t heading_start = skip_spaces(text, at);
    if (heading_start == at || !starts_with_heading(text.substr(heading_start)))
        return std::nullopt;
    std::string_view heading = text.substr(heading_start);
    // The same number printed again at the right margin.
    if (heading.size() > number.size() && heading.ends_with(number)) {
        std::string_view before = heading.substr(0, heading.size() - number.size());
        std::size_t end = before.size();
        while (end > 0 && is_ascii_space(before[end - 1]))
            --end;
        // The repeat must stand apart. In "2 INT. ROOM 12" the heading ends with "2", but no space
        // comes before that digit, so "ROOM 12" is kept whole.
        if (end < before.size() && end > 0)
            heading = before.substr(0, end);
    }
    while (!heading.empty() && is_ascii_space(heading.back()))
        heading.remove_suffix(1);
    return NumberedHeading { std::string(number), std::string(heading) };
}

// An empty text needs its own test, since its size equals the 0 that means no number.
bool is_scene_number(std::string_view text)
{
    return !text.empty() && scene_number_end(text, Letters::Capitals) == text.size();
}

// Compares capitals exactly, so text in small letters doesn't match. The fades may stand bare or
// carry one colon or period.
bool is_transition(std::string_view text)
{
    for (std::string_view fade : { "FADE IN", "FADE OUT", "FADE TO BLACK" }) {
        if (text == fade)
            return true;
        if (text.size() == fade.size() + 1 && text.starts_with(fade) && (text.back() == ':' || text.back() == '.'))
            return true;
    }
    std::string_view cut = text;
    // One qualifier is taken off at most, so "SMASH CUT TO:" is tested as "CUT TO:".
    for (std::string_view kind : { "SMASH ", "MATCH ", "JUMP ", "HARD " }) {
        if (cut.starts_with(kind)) {
            cut.remove_prefix(kind.size());
            break;
        }
    }
    // The final mark is required here, unlike for the fades: "CUT TO" without it isn't a
    // transition.
    if (cut.size() > 1 && (cut.back() == ':' || cut.back() == '.')) {
        std::string_view core = cut.substr(0, cut.size() - 1);
        if (core == "CUT TO" || core == "CUT TO BLACK")
            return true;
    }
    if (text == "DISSOLVE TO:" || text == "WIPE TO:")
        return true;
    // Catches other wordings such as "RIPPLE DISSOLVE TO:". The length test demands something
    // before " TO:", and a comma or digit there rejects the line.
    if (text.size() > 4 && text.ends_with(" TO:") && only_name_characters(text.substr(0, text.size() - 4)))
        return true;
    if (text == "THE END" || text == "THE END.")
        return true;
    return text.starts_with("END OF ACT") || text.starts_with("END OF TEASER") || text.starts_with("END OF EPISODE");
}

bool is_act_break(std::string_view text)
{
    if (text == "TEASER" || text == "COLD OPEN" || text == "TAG")
        return true;
    if (!text.starts_with("ACT "))
        return false;
    std::string_view rest = text.substr(4);
    for (std::string_view word : { "ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX" }) {
        if (rest == word)
            return true;
    }
    // "ACT " with nothing after it would otherwise pass the loop below, which finds no character
    // to reject.
    if (rest.empty())
        return false;
    // Accepts any mix of I, V, X and digits without checking that it forms a number. A space or
    // other letter rejects the line, so "ACT I SCENE 2" fails.
    for (char c : rest) {
        if (c != 'I' && c != 'V' && c != 'X' && !is_ascii_digit(c))
            return false;
    }
    return true;
}

// The whole line must fit one of the shapes, because classify_layout drops the lines that do. A
// cue such as "ANNA (CONT'D)" therefore stays.
bool is_page_furniture(std::string_view text)
{
    // The colon goes first, then the parentheses, so "(MORE)", "CONTINUED:" and "(CONTINUED):" all
    // come down to a bare word.
    std::string_view mark = without_final(text, ':');
    if (mark.size() >= 2 && mark.front() == '(' && mark.back() == ')')
        mark = mark.substr(1, mark.size() - 2);
    if (equals_ignoring_case(mark, "MORE") || equals_ignoring_case(mark, "CONTINUED"))
        return true;

    if (starts_with_ignoring_case(text, "CONTINUED:")) {
        // 10 is the length of "CONTINUED:". In "CONTINUED: (2)" the rest is "(2)", and its minimum
        // of three bytes leaves room for a digit.
        std::size_t at = skip_spaces(text, 10);
        std::string_view rest = text.substr(at);
        if (rest.size() >= 3 && rest.front() == '(' && rest.back() == ')' && all_digits(rest.substr(1, rest.size() - 2)))
            return true;
    }

    for (std::string_view apostrophe : { std::string_view("'"), right_single_quote }) {
        std::string contd = "(CONT" + std::string(apostrophe) + "D)";
        if (equals_ignoring_case(text, contd))
            return true;
    }

    if (all_digits(without_final(text, '.')))
        return true;

    // The last shape tried, so a mismatch can return false at once. For "PAGE 3 OF 90" the digits
    // end at 6, "OF" starts at 7 and the second number runs from 10 to 12, the end of the text.
    if (starts_with_ignoring_case(text, "PAGE")) {
        std::size_t at = skip_spaces(text, 4);
        std::size_t end = skip_digits(text, at);
        if (end == at)
            return false;
        if (end == text.size())
            return true;
        at = skip_spaces(text, end);
        if (at == end || !starts_with_ignoring_case(text.substr(at), "OF"))
            return false;
        at = skip_spaces(text, at + 2);
        end = skip_digits(text, at);
        return end > at && end == text.size();
    }
    return false;
}

bool has_cue_shape(std::string_view text)
{
    if (text.empty() || !is_ascii_upper(text[0]))
        return false;
    std::size_t at = 1;
    while (at < text.size()) {
        if (text[at] == '(')
            break;
        std::size_t length = name_character_at(text, at);
        if (!length)
            return false;
        at += length;
    }
    if (at == text.size())
        return true;
    // The first closing parenthesis must be the last byte, so a second group fails. When there is
    // none, find gives npos, which can't equal the last index of a text that isn't empty.
    std::size_t close = text.find(')', at);
    return close == text.size() - 1;
}

}
