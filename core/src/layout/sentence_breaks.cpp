#include "characters.h"

#include <quillane/layout/sentence_breaks.h>
#include <quillane/layout/sentences.h>
#include <quillane/text/letter_case.h>

#include <algorithm>
#include <optional>
#include <string>

namespace quillane::layout {

namespace {

// Counts lines as `wrap` fills them (wrap.cpp), word by word: each piece between line feeds ends its
// last line; a word joins the line after one blank while it fits; a word longer than a line closes
// the line and is cut into pieces of at most the limit, its last piece going on as an ordinary word.
// Heads are counted going forward once; tails come from the lines that follow each word, counted
// once going back. A line started anywhere joins the following words found by a search over their
// running widths, so each boundary costs a line's worth of work, not a wrap of the paragraph.
class LineCounter {
public:
    LineCounter(std::string_view text, std::size_t limit)
        : m_text(text)
        , m_limit(limit)
    {
        read_words();
        count_from_each_word();
    }

    /// The lines of the trimmed text before and after each position, which holds a character that
    /// isn't blank; positions in order.
    void count(std::vector<std::size_t> const& positions, std::vector<SentenceBreak>& breaks) const;

private:
    struct Word {
        std::size_t start = 0;
        std::size_t end = 0;
        std::size_t units = 0;
    };
    struct Piece {
        std::size_t first_word = 0;
        std::size_t end_word = 0;
        /// The lines of the pieces after this one.
        std::size_t lines_after = 0;
    };
    /// A line that starts with a word: the lines its long word closes first, and the units it then holds.
    struct LineStart {
        std::size_t closed = 0;
        std::size_t units = 0;
    };
    class WordPrefix;
    class WordSuffixes;

    void read_words();
    void count_from_each_word();
    bool is_long(std::size_t units) const { return units > m_limit; }
    LineStart line_start(Word const&) const;
    std::size_t extend(std::size_t units, std::size_t word, Piece const&) const;
    std::size_t lines_from(std::size_t word, Piece const& piece) const
    {
        return word == piece.end_word ? piece.lines_after : m_from[word];
    }

    std::string_view m_text;
    std::size_t m_limit;
    std::vector<Word> m_words;
    std::vector<Piece> m_pieces;
    /// The running width of the words before each: one blank and the word's units per word.
    std::vector<std::size_t> m_widths;
    /// The first long word at or after each, within its piece (else the piece's end).
    std::vector<std::size_t> m_next_long;
    /// The lines from a line starting with each word to the end of the text.
    std::vector<std::size_t> m_from;
};

// The start of a word read a character at a time: its units, and the pieces a long word cut there
// has closed.
class LineCounter::WordPrefix {
public:
    WordPrefix(LineCounter const& counter, Word const& word)
        : m_counter(counter)
        , m_at(word.start)
    {
    }

    void advance_to(std::size_t position)
    {
        while (m_at < position) {
            Character c = read_character(m_counter.m_text, m_at);
            if (m_piece > 0 && m_piece + c.units > m_counter.m_limit) {
                ++closed;
                m_piece = 0;
            }
            m_piece += c.units;
            units += c.units;
            m_at += c.bytes;
            ++characters;
        }
    }

    /// The units of the piece being read.
    std::size_t last_piece() const { return m_piece; }

    std::size_t units = 0;
    std::size_t closed = 0;
    std::size_t characters = 0;

private:
    LineCounter const& m_counter;
    std::size_t m_at;
    std::size_t m_piece = 0;
};

// How a long word's rest, from each of its characters, is cut into pieces: the pieces closed before
// the last, and the last one's units.
class LineCounter::WordSuffixes {
public:
    WordSuffixes(LineCounter const& counter, Word const& word)
    {
        std::vector<std::size_t> widths { 0 };
        for (std::size_t at = word.start; at < word.end;) {
            Character c = read_character(counter.m_text, at);
            widths.push_back(widths.back() + c.units);
            at += c.bytes;
        }
        std::size_t count = widths.size() - 1;
        // The piece from i ends before the first character that overflows it; never before i + 1.
        std::vector<std::size_t> next(count);
        for (std::size_t i = 0, j = 0; i < count; ++i) {
            j = std::max(j, i + 1);
            while (j < count && widths[j + 1] - widths[i] <= counter.m_limit)
                ++j;
            next[i] = j;
        }
        m_starts.resize(count);
        for (std::size_t i = count; i-- > 0;) {
            if (next[i] == count)
                m_starts[i] = { 0, widths[count] - widths[i] };
            else
                m_starts[i] = { m_starts[next[i]].closed + 1, m_starts[next[i]].units };
        }
    }

    LineStart from(std::size_t character) const { return m_starts[character]; }

private:
    std::vector<LineStart> m_starts;
};

void LineCounter::read_words()
{
    std::size_t at = 0;
    while (true) {
        std::size_t line_end = std::min(m_text.find('\n', at), m_text.size());
        Piece piece;
        piece.first_word = m_words.size();
        while (at < line_end) {
            Character c = read_character(m_text, at);
            if (c.blank) {
                at += c.bytes;
                continue;
            }
            Word word { at, at, 0 };
            while (at < line_end) {
                c = read_character(m_text, at);
                if (c.blank)
                    break;
                word.units += c.units;
                at += c.bytes;
            }
            word.end = at;
            m_words.push_back(word);
        }
        piece.end_word = m_words.size();
        m_pieces.push_back(piece);
        if (line_end == m_text.size())
            break;
        at = line_end + 1;
    }
    // The text is trimmed first: pieces of white space alone at either end are no lines.
    auto blank = [](Piece const& piece) { return piece.first_word == piece.end_word; };
    while (m_pieces.size() > 1 && blank(m_pieces.back()))
        m_pieces.pop_back();
    auto first = std::find_if(m_pieces.begin(), m_pieces.end(), [&](Piece const& piece) { return !blank(piece); });
    if (first != m_pieces.end())
        m_pieces.erase(m_pieces.begin(), first);
}

LineCounter::LineStart LineCounter::line_start(Word const& word) const
{
    if (!is_long(word.units))
        return { 0, word.units };
    WordPrefix whole(*this, word);
    whole.advance_to(word.end);
    return { whole.closed, whole.last_piece() };
}

// The first word from `word` on that no longer joins a line already holding `units`.
std::size_t LineCounter::extend(std::size_t units, std::size_t word, Piece const& piece) const
{
    // A piece of one wide character may hold more than a line of one unit.
    if (word >= piece.end_word || units >= m_limit)
        return word;
    std::size_t room = m_limit - units;
    // Each word takes a blank and at least one unit, so no more than half the room's worth join.
    std::size_t last = std::min(m_next_long[word], word + room / 2 + 1);
    if (m_widths[last] - m_widths[word] <= room)
        return last;
    auto first = m_widths.begin() + static_cast<std::ptrdiff_t>(word);
    auto past = std::upper_bound(first, m_widths.begin() + static_cast<std::ptrdiff_t>(last) + 1, m_widths[word] + room);
    return static_cast<std::size_t>(past - m_widths.begin()) - 1;
}

void LineCounter::count_from_each_word()
{
    m_widths.assign(m_words.size() + 1, 0);
    for (std::size_t i = 0; i < m_words.size(); ++i)
        m_widths[i + 1] = m_widths[i] + 1 + m_words[i].units;
    m_next_long.assign(m_words.size(), 0);
    m_from.assign(m_words.size(), 0);
    std::size_t after = 0;
    for (std::size_t p = m_pieces.size(); p-- > 0;) {
        Piece& piece = m_pieces[p];
        piece.lines_after = after;
        std::size_t next_long = piece.end_word;
        for (std::size_t w = piece.end_word; w-- > piece.first_word;) {
            if (is_long(m_words[w].units))
                next_long = w;
            m_next_long[w] = next_long;
        }
        for (std::size_t w = piece.end_word; w-- > piece.first_word;) {
            LineStart start = line_start(m_words[w]);
            m_from[w] = start.closed + 1 + lines_from(extend(start.units, w + 1, piece), piece);
        }
        after = piece.first_word == piece.end_word ? after + 1 : m_from[piece.first_word];
    }
}

void LineCounter::count(std::vector<std::size_t> const& positions, std::vector<SentenceBreak>& breaks) const
{
    std::size_t next = 0;
    // The line being filled, as `wrap` holds it.
    std::size_t closed = 0;
    bool has_line = false;
    std::size_t units = 0;
    // An empty head still wraps to one line.
    std::size_t closed_after_last_word = 0;
    for (Piece const& piece : m_pieces) {
        has_line = false;
        for (std::size_t w = piece.first_word; w < piece.end_word; ++w) {
            Word const& word = m_words[w];
            WordPrefix prefix(*this, word);
            std::optional<WordSuffixes> suffixes;
            for (; next < positions.size() && positions[next] < word.end; ++next) {
                SentenceBreak& out = breaks[next];
                if (positions[next] <= word.start) {
                    out.head_lines = closed_after_last_word + 1;
                    out.tail_lines = m_from[w];
                    continue;
                }
                // Cut inside the word: the head ends with its start and the tail begins with its rest.
                prefix.advance_to(positions[next]);
                if (is_long(prefix.units))
                    out.head_lines = closed + (has_line ? 1 : 0) + prefix.closed + 1;
                else
                    out.head_lines = closed + 1 + (has_line && units + 1 + prefix.units > m_limit ? 1 : 0);
                LineStart rest { 0, word.units - prefix.units };
                if (is_long(rest.units)) {
                    if (!suffixes)
                        suffixes.emplace(*this, word);
                    rest = suffixes->from(prefix.characters);
                }
                out.tail_lines = rest.closed + 1 + lines_from(extend(rest.units, w + 1, piece), piece);
            }
            if (is_long(word.units)) {
                LineStart start = line_start(word);
                closed += (has_line ? 1 : 0) + start.closed;
                units = start.units;
            } else if (!has_line) {
                units = word.units;
            } else if (units + 1 + word.units <= m_limit) {
                units += 1 + word.units;
            } else {
                ++closed;
                units = word.units;
            }
            has_line = true;
            closed_after_last_word = closed;
        }
        ++closed;
    }
}

}

std::vector<SentenceBreak> sentence_breaks(std::string_view text, std::size_t chars_per_line, bool uppercase)
{
    std::vector<SentenceBreak> breaks;
    auto pieces = sentences(text);
    if (pieces.size() < 2)
        return breaks;
    // Capitals are mapped a character at a time, so each head's capitals begin the whole text's.
    std::string upper = uppercase ? text::to_upper(text) : std::string();
    std::string_view printed = uppercase ? std::string_view(upper) : text;
    std::vector<std::size_t> positions;
    breaks.reserve(pieces.size() - 1);
    positions.reserve(pieces.size() - 1);
    std::size_t offset = 0;
    std::size_t printed_offset = 0;
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
        offset += pieces[i].size();
        printed_offset += uppercase ? text::to_upper(pieces[i]).size() : pieces[i].size();
        breaks.push_back({ offset, 0, 0 });
        positions.push_back(printed_offset);
    }
    LineCounter(printed, chars_per_line < 1 ? 1 : chars_per_line).count(positions, breaks);
    return breaks;
}

}
