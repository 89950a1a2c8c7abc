/*
 * Converts between Fountain emphasis marks and plain text with style runs. Reading tokenizes the
 * text twice: pair_markers first settles which markers open, close or stay text, then
 * parse_emphasis walks again, matches each marker to that answer by its order, and feeds
 * StyledOutput. Writing goes the other way, cutting the text where the style mask changes, then
 * escaping each piece and wrapping the styled ones in marks. Slices are measured in UTF-8 bytes
 * but runs in UTF-16 units, so both directions keep the two counts in step.
 */
#include <quillane/formats/fountain_emphasis.h>
#include <quillane/formats/fountain_syntax.h>
#include <quillane/script/styles.h>
#include <quillane/text/code_point.h>
#include <quillane/text/utf16.h>
#include <quillane/text/white_space_runs.h>

#include <array>
#include <cstdint>
#include <vector>

namespace quillane::formats {

namespace {

using script::bold_bit;
using script::italic_bit;
using script::underline_bit;

// Three asterisks are a kind of their own, not a bold plus an italic. In "***a** b*" the three
// markers are therefore of three kinds, none finds a partner, and all of them stay in the text.
enum class Marker : std::uint8_t {
    Italic,
    Bold,
    BoldItalic,
    Underline,
};

std::string_view marker_text(Marker marker)
{
    switch (marker) {
    case Marker::Italic:
        return "*";
    case Marker::Bold:
        return "**";
    case Marker::BoldItalic:
        return "***";
    case Marker::Underline:
        return "_";
    }
    return {};
}

bool is_mark_character(char c)
{
    return c == '\\' || c == '*' || c == '_';
}

// Cuts the text into literal stretches (byte offset and length, copied as they are) and markers. Both
// passes of the reader walk the text with this one function, so they agree on every marker.
template<typename OnLiteral, typename OnMarker>
void tokenize(std::string_view text, OnLiteral&& on_literal, OnMarker&& on_marker)
{
    std::size_t const n = text.size();
    std::size_t i = 0;
    while (i < n) {
        char c = text[i];
        // A backslash escapes only a mark character. The reported stretch starts after the
        // backslash, which drops it, and has length 1, so the escaped character can't be taken for
        // a marker.
        if (c == '\\' && i + 1 < n && is_mark_character(text[i + 1])) {
            on_literal(i + 1, 1);
            i += 2;
            continue;
        }
        if (c == '*') {
            std::size_t end = i;
            while (end < n && text[end] == '*')
                ++end;
            // A run longer than three makes several markers: five asterisks are "***" then "**".
            for (std::size_t left = end - i; left > 0;) {
                std::size_t take = left < 3 ? left : 3;
                on_marker(take == 1 ? Marker::Italic : take == 2 ? Marker::Bold : Marker::BoldItalic);
                left -= take;
            }
            i = end;
            continue;
        }
        if (c == '_') {
            std::size_t end = i;
            while (end < n && text[end] == '_')
                ++end;
            // Double underscores are plain characters (a line to sign on, a blank to fill in).
            if (end - i >= 2)
                on_literal(i, end - i);
            else
                on_marker(Marker::Underline);
            i = end;
            continue;
        }
        // Starting one past i guarantees progress: c may be a backslash that escapes nothing, at
        // the end of the text or before an ordinary letter, and it is then kept as a literal.
        std::size_t end = i + 1;
        while (end < n && !is_mark_character(text[end]))
            ++end;
        on_literal(i, end - i);
        i = end;
    }
}

enum class Pairing : std::uint8_t {
    Unpaired,
    Opener,
    Closer,
};

// A marker closes the nearest open marker of its kind, and every marker opened after that one stays
// unpaired. The stack therefore never holds two markers of one kind: it is at most four deep.
std::vector<Pairing> pair_markers(std::string_view text)
{
    struct Open {
        // The marker's place in the order of markers, not a byte offset; the second pass looks
        // roles up by the same count.
        std::size_t index;
        Marker marker;
    };
    std::vector<Pairing> pairing;
    std::array<Open, 4> stack {};
    std::size_t depth = 0;
    tokenize(
        text, [](std::size_t, std::size_t) {},
        [&](Marker marker) {
            std::size_t index = pairing.size();
            pairing.push_back(Pairing::Unpaired);
            // For "*a **b* c**" the second single asterisk finds the first at the bottom of the
            // stack. Setting depth to 0 also discards the "**" opened in between, so the last "**"
            // has nothing to close and both stay as text.
            for (std::size_t level = depth; level > 0; --level) {
                if (stack[level - 1].marker == marker) {
                    pairing[stack[level - 1].index] = Pairing::Opener;
                    pairing[index] = Pairing::Closer;
                    depth = level - 1;
                    return;
                }
            }
            stack[depth++] = Open { index, marker };
        });
    return pairing;
}

std::uint8_t marker_bits(Marker marker)
{
    switch (marker) {
    case Marker::Italic:
        return italic_bit;
    case Marker::Bold:
        return bold_bit;
    case Marker::BoldItalic:
        return bold_bit | italic_bit;
    case Marker::Underline:
        return underline_bit;
    }
    return 0;
}

// Builds the plain text and its runs as characters arrive with the styles then in force.
class StyledOutput {
public:
    StyledOutput(std::size_t capacity, std::size_t max_runs)
        : m_max_runs(max_runs)
    {
        m_text.reserve(capacity);
    }

    void append(std::string_view piece, std::uint8_t mask)
    {
        if (piece.empty())
            return;
        // Pieces that arrive with an unchanged mask extend the current run, so a word split up by
        // an escape still gives a single run.
        if (mask != m_run_mask) {
            close_run();
            m_run_start = m_utf16_length;
            m_run_mask = mask;
        }
        m_text += piece;
        // Pieces are cut at ASCII mark characters and never inside a multi-byte character, so
        // their separate lengths add up to the length of the whole text.
        m_utf16_length += text::utf16_length(piece);
    }

    EmphasisText finish()
    {
        // A run is otherwise recorded only when the mask changes, so one reaching the end of the
        // text must be closed here. The members are moved out, so this is the last call on the
        // object.
        close_run();
        return { std::move(m_text), std::move(m_runs) };
    }

private:
    void close_run()
    {
        // Plain stretches make no run. Recording stops at one run above the limit: with a limit of
        // 2, three are kept. The excess remains visible to the caller while memory stays bounded,
        // and the text is still complete.
        if (m_run_mask == 0 || m_utf16_length == m_run_start || m_runs.size() > m_max_runs)
            return;
        m_runs.push_back(script::StyleRun { m_run_start, m_utf16_length, (m_run_mask & bold_bit) != 0,
            (m_run_mask & italic_bit) != 0, (m_run_mask & underline_bit) != 0 });
    }

    std::size_t m_max_runs;
    std::string m_text;
    script::StyleRuns m_runs;
    std::size_t m_utf16_length = 0;
    std::size_t m_run_start = 0;
    std::uint8_t m_run_mask = 0;
};

// Serves text without asterisks or underscores, following the tokenizer's escape rule: two
// backslashes become one, three become two, and one before a letter stays.
std::string unescape_backslashes(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && is_mark_character(text[i + 1]))
            ++i;
        out += text[i];
    }
    return out;
}

void append_escaped(std::string& out, std::string_view text)
{
    for (char c : text) {
        if (is_mark_character(c))
            out += '\\';
        out += c;
    }
}

// Marks go around the words and not the white space at their edges: a bold " big " is written as "
// **big** ". The lead, core and trail are slices that together make up the whole piece.
void append_wrapped(std::string& out, std::string_view piece, std::uint8_t mask)
{
    // With no core to enclose, the marks would run together: a bold blank would give four
    // asterisks, which the reader splits into three and one. Blank pieces are written bare
    // instead.
    if (fountain_syntax::is_blank(piece)) {
        out += piece;
        return;
    }
    std::string_view lead = piece.substr(0, text::skip_white_space(piece, 0));
    std::string_view rest = piece.substr(lead.size());
    std::string_view core = fountain_syntax::trim_end(rest);
    std::string_view trail = rest.substr(core.size());
    bool bold = mask & bold_bit;
    bool italic = mask & italic_bit;
    std::string_view emphasis = bold && italic ? "***" : bold ? "**" : italic ? "*" : "";
    bool underline = mask & underline_bit;

    // The closing marks mirror the opening ones, as in "_**x**_". In the wrong order the first
    // closer would discard the other marker, since pairing drops everything opened after the
    // match.
    out += lead;
    if (underline)
        out += '_';
    out += emphasis;
    append_escaped(out, core);
    out += emphasis;
    if (underline)
        out += '_';
    out += trail;
}

}

EmphasisText parse_emphasis(std::string_view text, std::size_t max_runs)
{
    // Repaired text holds no invalid bytes, so the second call gets nothing back here and the
    // recursion is one level deep.
    if (auto repaired = fountain_syntax::repaired_utf8(text))
        return parse_emphasis(*repaired, max_runs);
    if (text.find_first_of("*_") == std::string_view::npos)
        return { unescape_backslashes(text), {} };

    std::vector<Pairing> const pairing = pair_markers(text);
    StyledOutput output(text.size(), max_runs);
    // Steps through pairing in the order in which tokenize reports markers, which is the same in
    // both passes.
    std::size_t next_marker = 0;
    // Pairs nest, so counting open pairs of each style tells whether the style is on.
    int bold = 0;
    int italic = 0;
    int underline = 0;
    auto mask = [&] {
        return static_cast<std::uint8_t>((bold > 0 ? bold_bit : 0) | (italic > 0 ? italic_bit : 0)
            | (underline > 0 ? underline_bit : 0));
    };
    tokenize(
        text, [&](std::size_t start, std::size_t length) { output.append(text.substr(start, length), mask()); },
        [&](Marker marker) {
            Pairing role = pairing[next_marker++];
            if (role == Pairing::Unpaired) {
                // A marker without a partner is ordinary text and takes the style around it.
                output.append(marker_text(marker), mask());
                return;
            }
            // Counts are needed rather than flags: in "***a **b** c***" bold goes 1, 2, 1, 0, so
            // "c" is still bold after the inner pair closes. A flag would already be off there.
            int step = role == Pairing::Opener ? 1 : -1;
            std::uint8_t bits = marker_bits(marker);
            if (bits & bold_bit)
                bold += step;
            if (bits & italic_bit)
                italic += step;
            if (bits & underline_bit)
                underline += step;
        });
    return output.finish();
}

std::string write_emphasis(std::string_view text, script::StyleRuns const& styles)
{
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    if (styles.empty()) {
        if (text.find_first_of("*_") != std::string_view::npos) {
            append_escaped(out, text);
        } else if (text.find("\\\\") != std::string_view::npos) {
            // Without marks the reader still makes one backslash of two, so each is doubled to survive.
            for (char c : text) {
                if (c == '\\')
                    out += '\\';
                out += c;
            }
        } else {
            // A lone backslash before an ordinary character is read back as it is, so this text
            // needs no escaping.
            out = text;
        }
        return out;
    }

    // Walked by characters rather than through the styled pieces of the model, so that a run edge
    // falling inside a surrogate pair never splits (and so changes) a character.
    std::size_t const length = text::utf16_length(text);
    script::StyleMask const mask = script::style_mask(length, styles);

    std::size_t piece_start = 0;
    // Empty text has no mask entry to look at. The loop is then skipped and the final flush adds
    // nothing.
    std::uint8_t piece_mask = length ? mask[0] : 0;
    auto flush = [&](std::size_t piece_end) {
        std::string_view piece = text.substr(piece_start, piece_end - piece_start);
        if (piece_mask == 0)
            append_escaped(out, piece);
        else
            append_wrapped(out, piece, piece_mask);
    };
    std::size_t unit = 0;
    for (std::size_t i = 0; i < text.size();) {
        text::CodePoint cp = text::decode_utf8(text, i);
        std::uint8_t here = mask[unit];
        if (here != piece_mask) {
            flush(i);
            piece_start = i;
            piece_mask = here;
        }
        // Keeps unit in step with the mask, which has one entry for each UTF-16 unit. U+1F600
        // takes four bytes here but two units, and its style is read from the first of them.
        unit += cp.valid && cp.value > 0xFFFF ? 2 : 1;
        i += cp.byte_length;
    }
    flush(text.size());
    return out;
}

}
