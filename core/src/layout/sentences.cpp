/*
 * Cuts a text into sentences without copying or dropping anything: the views returned lie end to
 * end over the caller's text, which must outlive them. A reader walks the text once, character by
 * character, and each round of five skips yields one piece, from its first character through the
 * blanks after it.
 */
#include "characters.h"

#include <quillane/layout/sentences.h>

namespace quillane::layout {

namespace {

bool is_mark(char32_t c)
{
    return c == '.' || c == '?' || c == '!';
}

bool is_closer(char32_t c)
{
    switch (c) {
    case '"': case '\'': case ')': case ']': case '}':
    case 0x2019: // right single quotation mark
    case 0x201D: // right double quotation mark
    case 0x00BB: // right-pointing double angle quotation mark
    case 0x203A: // single right-pointing angle quotation mark
        return true;
    default:
        return false;
    }
}

class Reader {
public:
    explicit Reader(std::string_view text)
        : m_text(text)
    {
    }

    bool done() const { return m_at >= m_text.size(); }
    std::size_t at() const { return m_at; }

    template<typename Predicate>
    void skip_while(Predicate&& predicate)
    {
        while (!done()) {
            Character c = read_character(m_text, m_at);
            if (!predicate(c))
                return;
            m_at += c.bytes;
        }
    }

private:
    std::string_view m_text;
    std::size_t m_at = 0;
};

}

std::vector<std::string_view> sentences(std::string_view text)
{
    std::vector<std::string_view> pieces;
    Reader reader(text);
    std::size_t start = 0;
    while (!reader.done()) {
        // Marks at the start of a piece join the sentence after them, so "...Well. Yes" gives
        // "...Well. " and "Yes". Either this skip or the next one moves forward, so the loop ends.
        reader.skip_while([](Character c) { return is_mark(c.value); });
        reader.skip_while([](Character c) { return !is_mark(c.value); });
        reader.skip_while([](Character c) { return is_mark(c.value); });
        reader.skip_while([](Character c) { return is_closer(c.value); });
        reader.skip_while([](Character c) { return c.blank; });
        pieces.push_back(text.substr(start, reader.at() - start));
        start = reader.at();
    }
    // Empty text still gives one piece.
    if (pieces.empty())
        pieces.push_back(text);
    return pieces;
}

}
