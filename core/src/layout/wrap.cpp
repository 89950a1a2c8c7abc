/*
 * Breaks text into lines of a given width, or only counts them, through the same code so that the
 * two agree. fill cuts the text at line feeds, wrap_piece finds and measures the words of each
 * piece, and the filler packs them into lines. Each piece ends by closing its line, so words on
 * either side of a line feed never share one.
 */
#include "characters.h"

#include <quillane/layout/wrap.h>

namespace quillane::layout {

namespace {

// Fills lines greedily; without a line list it only counts them. The split search counts the same
// way word by word (sentence_breaks.cpp): a change here changes it there.
class LineFiller {
public:
    // A limit of 0 is raised to 1.
    LineFiller(std::vector<std::string>* lines, std::size_t limit)
        : m_lines(lines)
        , m_limit(limit < 1 ? 1 : limit)
    {
    }

    void add_word(std::string_view word, std::size_t units)
    {
        if (units > m_limit) {
            add_long_word(word);
            return;
        }
        // The 1 below is the joining space: at a limit of 10, words of 5 and 4 units share a line,
        // while 5 and 5 would need 11 and take two.
        if (!m_has_current) {
            start_line(word, units);
        } else if (m_units + 1 + units <= m_limit) {
            if (m_lines) {
                m_current += ' ';
                m_current.append(word);
            }
            m_units += 1 + units;
        } else {
            close_line();
            start_line(word, units);
        }
    }

    void close_line()
    {
        // Counts a line even when no word was added, which gives an empty piece its blank line.
        ++m_count;
        if (m_lines) {
            m_lines->push_back(std::move(m_current));
            m_current.clear();
        }
        m_units = 0;
        m_has_current = false;
    }

    std::size_t count() const { return m_count; }

private:
    void start_line(std::string_view word, std::size_t units)
    {
        if (m_lines)
            m_current.assign(word);
        m_units = units;
        m_has_current = true;
    }

    // The current line closes before the first piece; the last piece goes on as an ordinary word.
    void add_long_word(std::string_view word)
    {
        // At a limit of 4, a word of ten one-unit letters gives two full lines and leaves its last
        // two letters on an open line, where a one-letter word can still join them.
        if (m_has_current)
            close_line();
        std::size_t piece_start = 0;
        std::size_t piece_units = 0;
        for (std::size_t at = 0; at < word.size();) {
            Character c = read_character(word, at);
            // The first test keeps a character wider than the limit from closing an empty piece;
            // such a character gets a line to itself.
            if (piece_units > 0 && piece_units + c.units > m_limit) {
                start_line(word.substr(piece_start, at - piece_start), piece_units);
                close_line();
                piece_start = at;
                piece_units = 0;
            }
            piece_units += c.units;
            at += c.bytes;
        }
        start_line(word.substr(piece_start), piece_units);
    }

    std::vector<std::string>* m_lines;
    std::size_t m_limit;
    std::string m_current;
    std::size_t m_units = 0;
    bool m_has_current = false;
    std::size_t m_count = 0;
};

void wrap_piece(std::string_view piece, LineFiller& filler)
{
    std::size_t at = 0;
    while (at < piece.size()) {
        Character c = read_character(piece, at);
        // Blanks only separate words: those at either end vanish, and a run between two words on a
        // line becomes one space.
        if (c.blank) {
            at += c.bytes;
            continue;
        }
        std::size_t word_start = at;
        std::size_t units = 0;
        while (at < piece.size()) {
            c = read_character(piece, at);
            if (c.blank)
                break;
            units += c.units;
            at += c.bytes;
        }
        filler.add_word(piece.substr(word_start, at - word_start), units);
    }
    filler.close_line();
}

void fill(std::string_view text, LineFiller& filler)
{
    std::size_t start = 0;
    while (true) {
        // A line feed at the very end leaves one more empty piece, so "a" and a line feed make two
        // lines. Empty text makes one.
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            wrap_piece(text.substr(start), filler);
            return;
        }
        wrap_piece(text.substr(start, end - start), filler);
        start = end + 1;
    }
}

}

std::vector<std::string> wrap(std::string_view text, std::size_t chars_per_line)
{
    std::vector<std::string> lines;
    LineFiller filler(&lines, chars_per_line);
    fill(text, filler);
    return lines;
}

std::size_t wrapped_line_count(std::string_view text, std::size_t chars_per_line)
{
    LineFiller filler(nullptr, chars_per_line);
    fill(text, filler);
    return filler.count();
}

}
