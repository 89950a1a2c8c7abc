#include <quillane/layout/wrap.h>

#include <gtest/gtest.h>

namespace quillane::layout {

namespace {

struct WrapCase {
    std::string text;
    std::size_t chars;
    std::vector<std::string> lines;
};

TEST(Wrap, fills_lines_greedily_and_cuts_words_longer_than_a_line)
{
    WrapCase const cases[] {
        { "Lena waits by the door.", 10, { "Lena waits", "by the", "door." } },
        { "abcde fg", 5, { "abcde", "fg" } },
        { "", 10, { "" } },
        { "   ", 10, { "" } },
        { "  spaced   out  ", 20, { "spaced out" } },
        { "a\n\nb", 10, { "a", "", "b" } },
        { "a\n", 10, { "a", "" } },
        { "abcdefghijklmnopqrstuvwxy", 10, { "abcdefghij", "klmnopqrst", "uvwxy" } },
        // The line closes before a long word; its last piece goes on as an ordinary word.
        { "go abcdefghijkl now", 5, { "go", "abcde", "fghij", "kl", "now" } },
        { "go abcdefghij x", 5, { "go", "abcde", "fghij", "x" } },
        // Characters count in UTF-16 code units; a piece never ends inside a character.
        { "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 4, { "\xF0\x9F\x98\x80\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80" } },
        { "\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 3, { "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80" } },
        { "caf\xC3\xA9 au lait", 7, { "caf\xC3\xA9 au", "lait" } },
    };
    for (auto const& row : cases) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(wrap(row.text, row.chars), row.lines);
        EXPECT_EQ(wrapped_line_count(row.text, row.chars), row.lines.size());
    }
}

}

}
