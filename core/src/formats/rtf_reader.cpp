/*
 * Turns RTF text into layout lines with indent, alignment and paragraph gaps, then hands them to
 * the layout classifier. One forward pass sorts the input into braces, control words and plain
 * characters. Text gathers in a single paragraph buffer, which end_paragraph() cuts into lines
 * using the group state of that moment. An opening brace saves that state and a closing one
 * restores it, so formatting and skipping end with their group. The scan gives nothing only when
 * groups nest too deep, and a scanner serves one scan, since its lines are moved out.
 */
#include "import_support.h"
#include "layout_patterns.h"

#include <quillane/formats/layout_reader.h>
#include <quillane/text/code_point.h>
#include <quillane/text/whitespace.h>

#include <algorithm>
#include <array>

namespace quillane::formats {

namespace {

namespace lp = layout_patterns;

constexpr double twips_per_inch = 1'440;
// Numbers stop growing here, so value * 10 plus a digit stays far inside 64 bits, and so do the
// sums made from them later.
constexpr std::int64_t number_limit = 1'000'000'000;
// An indent beyond a page's width is a damaged value, not a layout.
constexpr double max_indent_inches = 30;

enum class Alignment { Left, Centre, Right };

// What a brace saves and restores. Both indents are in twips; the paragraph's text is not part of
// it, so text from an inner group stays in the paragraph around it.
struct GroupState {
    std::int64_t left = 0;
    std::int64_t first = 0;
    Alignment alignment = Alignment::Left;
    bool skipping = false;
    std::int64_t fallback = 1;
};

// Matched exactly, and only as the first word of a group; the whole group is then passed over.
constexpr std::array<std::string_view, 19> skipped_destinations = { "fonttbl", "colortbl", "stylesheet", "info",
    "pict", "header", "footer", "headerl", "headerr", "footerl", "footerr", "listtable", "listoverridetable",
    "generator", "xmlnstbl", "themedata", "datastore", "latentstyles", "rsidtbl" };

bool is_letter(char c)
{
    return lp::is_ascii_lower(c) || lp::is_ascii_upper(c);
}

class RtfScanner {
public:
    explicit RtfScanner(std::string_view text)
        : m_text(text)
    {
    }

    std::optional<LayoutLines> scan()
    {
        while (m_at < m_text.size()) {
            char c = m_text[m_at];
            if (c == '{') {
                ++m_at;
                // Tested before the push, so at most max_rtf_depth groups are open at once.
                if (m_stack.size() >= max_rtf_depth)
                    return std::nullopt;
                // The current state is copied, not reset: the inner group starts with the outer
                // one's formatting, skipping included.
                m_stack.push_back(m_state);
                m_group_start = true;
                m_pending_fallback = 0;
                continue;
            }
            if (c == '}') {
                ++m_at;
                // A stray closing brace at the top level closes nothing.
                if (!m_stack.empty()) {
                    m_state = m_stack.back();
                    m_stack.pop_back();
                }
                m_group_start = false;
                // A group's end also ends the wait for fallback characters, so text after the
                // brace isn't swallowed.
                m_pending_fallback = 0;
                continue;
            }
            if (c == '\\') {
                control();
                continue;
            }
            m_group_start = false;
            // Bare line breaks only wrap the source. They are not text and don't use up a fallback
            // character.
            if (c == '\r' || c == '\n') {
                ++m_at;
                continue;
            }
            text::CodePoint point = text::decode_utf8(m_text, m_at);
            m_at += point.byte_length;
            add(point.valid ? point.value : U'\uFFFD');
        }
        // Flushed before the blank test, so a half pair left at the end counts as text and its
        // paragraph is kept.
        flush_surrogate();
        if (!text::is_blank(m_paragraph))
            end_paragraph();
        return std::move(m_lines);
    }

private:
    // Reads what follows a backslash: one symbol, or up to 32 letters with an optional signed
    // number and one closing space. "\li720 Hello" gives the word "li" with 720, and the text goes
    // on at "H".
    void control()
    {
        ++m_at;
        if (m_at == m_text.size())
            return;
        char c = m_text[m_at];
        if (!is_letter(c)) {
            ++m_at;
            symbol(c);
            return;
        }
        std::size_t name_start = m_at;
        while (m_at < m_text.size() && is_letter(m_text[m_at]) && m_at - name_start < 32)
            ++m_at;
        std::string_view name = m_text.substr(name_start, m_at - name_start);
        std::optional<std::int64_t> number;
        // The minus belongs to the number only when a digit follows; otherwise it is left to be
        // read as text.
        bool negative = m_at < m_text.size() && m_text[m_at] == '-';
        std::size_t digits = m_at + (negative ? 1 : 0);
        if (digits < m_text.size() && lp::is_ascii_digit(m_text[digits])) {
            std::int64_t value = 0;
            m_at = digits;
            while (m_at < m_text.size() && lp::is_ascii_digit(m_text[m_at])) {
                value = std::min(value * 10 + (m_text[m_at] - '0'), number_limit);
                ++m_at;
            }
            number = negative ? -value : value;
        }
        if (m_at < m_text.size() && m_text[m_at] == ' ')
            ++m_at;
        word(name, number);
    }

    void symbol(char c)
    {
        bool at_group_start = m_group_start;
        m_group_start = false;
        // "\*" as the first thing in a group skips everything up to the group's closing brace;
        // elsewhere it does nothing.
        if (c == '*') {
            if (at_group_start)
                m_state.skipping = true;
            return;
        }
        if (c == '\'') {
            // The digits are consumed even in a skipped group, before the test that drops them.
            std::optional<int> byte = hex_byte();
            if (!byte || m_state.skipping)
                return;
            if (m_pending_fallback > 0) {
                --m_pending_fallback;
                return;
            }
            // These four are Windows-1252 punctuation: \'92 is 9 * 16 + 2 = 146, a right single
            // quote. Other bytes are taken as the code point of the same number, so \'e9 is 233,
            // "é".
            switch (*byte) {
            case 146: add(U'\u2019'); break;
            case 147: add(U'\u201C'); break;
            case 148: add(U'\u201D'); break;
            case 151: add(U'\u2014'); break;
            default: add(static_cast<char32_t>(*byte));
            }
            return;
        }
        if (m_state.skipping)
            return;
        if (c == '\\' || c == '{' || c == '}')
            add(static_cast<char32_t>(c));
        else if (c == '~')
            add(U' ');
        else if (c == '\n' || c == '\r')
            end_paragraph();
    }

    // Moves past the two digits only when both are valid; on failure the position stays put and
    // they are read as ordinary text.
    std::optional<int> hex_byte()
    {
        auto digit = [](char c) -> int {
            if (lp::is_ascii_digit(c))
                return c - '0';
            if (c >= 'a' && c <= 'f')
                return c - 'a' + 10;
            if (c >= 'A' && c <= 'F')
                return c - 'A' + 10;
            return -1;
        };
        if (m_at + 2 > m_text.size())
            return std::nullopt;
        int high = digit(m_text[m_at]);
        int low = digit(m_text[m_at + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        m_at += 2;
        return high * 16 + low;
    }

    // The order of tests matters: \bin comes before the skipping test because its raw bytes must
    // be stepped over in a skipped group too, or a brace among them would upset the group stack.
    void word(std::string_view name, std::optional<std::int64_t> number)
    {
        bool at_group_start = m_group_start;
        m_group_start = false;
        if (name == "bin") {
            // Raw data follows, braces and backslashes included: it is never text.
            skip_characters(std::max<std::int64_t>(number.value_or(0), 0));
            return;
        }
        if (at_group_start
            && std::find(skipped_destinations.begin(), skipped_destinations.end(), name) != skipped_destinations.end()) {
            m_state.skipping = true;
            return;
        }
        if (m_state.skipping)
            return;
        if (name == "par" || name == "sect" || name == "page") {
            end_paragraph();
        } else if (name == "line") {
            add(U'\n');
        } else if (name == "tab") {
            // Tabs before any text deepen the indent by half an inch each (720 twips); later ones
            // are just a space.
            if (m_paragraph.empty())
                m_tab_indent += 720;
            else
                add(U' ');
        } else if (name == "pard") {
            m_state.left = 0;
            m_state.first = 0;
            m_state.alignment = Alignment::Left;
        } else if (name == "li") {
            m_state.left = number.value_or(0);
        } else if (name == "fi") {
            m_state.first = number.value_or(0);
        } else if (name == "qc") {
            m_state.alignment = Alignment::Centre;
        } else if (name == "qr") {
            m_state.alignment = Alignment::Right;
        } else if (name == "ql" || name == "qj") {
            m_state.alignment = Alignment::Left;
        } else if (name == "uc") {
            m_state.fallback = std::max<std::int64_t>(number.value_or(1), 0);
        } else if (name == "u") {
            std::int64_t value = number.value_or(0);
            if (value < 0)
                value += 65'536;
            unicode(value);
            m_pending_fallback = m_state.fallback;
        } else if (name == "emdash") {
            add(U'\u2014');
        } else if (name == "endash") {
            add(U'\u2013');
        } else if (name == "rquote") {
            add(U'\u2019');
        } else if (name == "lquote") {
            add(U'\u2018');
        } else if (name == "ldblquote") {
            add(U'\u201C');
        } else if (name == "rdblquote") {
            add(U'\u201D');
        }
    }

    // Each count steps over one decoded UTF-8 character, which may be several bytes; it stops at
    // the end of the text.
    void skip_characters(std::int64_t count)
    {
        for (; count > 0 && m_at < m_text.size(); --count)
            m_at += text::decode_utf8(m_text, m_at).byte_length;
    }

    void unicode(std::int64_t value)
    {
        // Joins a surrogate pair: 0xD83D then 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 =
        // 0x1F600.
        if (value >= 0xDC00 && value <= 0xDFFF && m_high_surrogate) {
            char32_t joined = 0x10000 + ((*m_high_surrogate - 0xD800) << 10) + (static_cast<char32_t>(value) - 0xDC00);
            m_high_surrogate.reset();
            append(joined);
            return;
        }
        // Whatever comes now is no second half, so a waiting first half becomes U+FFFD ahead of
        // it.
        flush_surrogate();
        if (value >= 0xD800 && value <= 0xDBFF) {
            m_high_surrogate = static_cast<char32_t>(value);
            return;
        }
        // A lone second half or a value beyond Unicode has no valid UTF-8 form.
        if (value < 0 || value > 0x10FFFF || (value >= 0xDC00 && value <= 0xDFFF))
            value = 0xFFFD;
        append(static_cast<char32_t>(value));
    }

    void flush_surrogate()
    {
        if (m_high_surrogate) {
            m_high_surrogate.reset();
            append(U'\uFFFD');
        }
    }

    // A character of the text, unless it stands in for the \u character before it.
    void add(char32_t c)
    {
        if (m_state.skipping)
            return;
        if (m_pending_fallback > 0) {
            --m_pending_fallback;
            return;
        }
        flush_surrogate();
        append(c);
    }

    void append(char32_t c) { text::append_utf8(m_paragraph, c); }

    void end_paragraph()
    {
        flush_surrogate();
        // Only a negative first-line indent counts, as it pulls the paragraph's start to the left:
        // 1440 with -720 gives 720 twips, half an inch.
        double twips = static_cast<double>(m_state.left + std::min<std::int64_t>(m_state.first, 0) + m_tab_indent);
        double indent = std::clamp(twips / twips_per_inch, -max_indent_inches, max_indent_inches);
        bool first = true;
        std::size_t start = 0;
        // With "<=" an empty paragraph still gives one empty line. A \line inside splits the text:
        // "a\nb" gives two lines, and only the first has gap_before.
        while (start <= m_paragraph.size()) {
            std::size_t end = m_paragraph.find('\n', start);
            if (end == std::string::npos)
                end = m_paragraph.size();
            LayoutLine line;
            line.text = m_paragraph.substr(start, end - start);
            line.indent = indent;
            line.gap_before = first;
            line.centered = m_state.alignment == Alignment::Centre;
            line.right = m_state.alignment == Alignment::Right;
            m_lines.push_back(std::move(line));
            first = false;
            start = end + 1;
        }
        m_paragraph.clear();
        m_tab_indent = 0;
    }

    std::string_view m_text;
    std::size_t m_at = 0;
    GroupState m_state;
    std::vector<GroupState> m_stack;
    // True only straight after an opening brace, where "\*" and the skipped destinations count.
    bool m_group_start = false;
    std::int64_t m_pending_fallback = 0;
    std::optional<char32_t> m_high_surrogate;
    std::int64_t m_tab_indent = 0;
    std::string m_paragraph;
    LayoutLines m_lines;
};

}

std::optional<LayoutLines> rtf_layout_lines(std::string_view text)
{
    return RtfScanner(text).scan();
}

ReadDocument read_rtf(std::string_view text, script::FormatId format, script::IdMaker& ids)
{
    auto lines = rtf_layout_lines(text);
    // Nothing means the groups nested too deep, so the whole document is reported as unreadable.
    if (!lines)
        return unreadable();
    return classify_layout(*lines, format, ids);
}

}
