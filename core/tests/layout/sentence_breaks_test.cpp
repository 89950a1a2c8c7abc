#include <quillane/layout/sentence_breaks.h>
#include <quillane/layout/sentences.h>
#include <quillane/layout/wrap.h>
#include <quillane/text/letter_case.h>
#include <quillane/text/whitespace.h>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <tuple>

namespace quillane::layout {

namespace {

using Counted = std::vector<std::tuple<std::size_t, std::size_t, std::size_t>>;

Counted counted(std::vector<SentenceBreak> const& breaks)
{
    Counted out;
    for (SentenceBreak const& cut : breaks)
        out.emplace_back(cut.byte_offset, cut.head_lines, cut.tail_lines);
    return out;
}

// The plain way: the head and the tail of every boundary trimmed, printed and wrapped anew.
Counted rewrapped(std::string_view text, std::size_t chars, bool uppercase)
{
    auto printed = [&](std::string_view part) {
        std::string trimmed = text::trim(part);
        return uppercase ? text::to_upper(trimmed) : trimmed;
    };
    Counted out;
    auto pieces = sentences(text);
    std::size_t offset = 0;
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
        offset += pieces[i].size();
        out.emplace_back(offset, wrapped_line_count(printed(text.substr(0, offset)), chars),
            wrapped_line_count(printed(text.substr(offset)), chars));
    }
    return out;
}

TEST(SentenceBreaks, count_the_lines_of_head_and_tail_at_each_boundary)
{
    EXPECT_EQ(counted(sentence_breaks("One. Two three.", 6, false)), (Counted { { 5, 1, 2 } }));
    EXPECT_EQ(counted(sentence_breaks("No boundary here", 6, false)), Counted {});
    // "ß" prints as "SS" in capitals, so the head takes a second line only when upper-cased.
    EXPECT_EQ(counted(sentence_breaks("ßßß. Go.", 4, false)), (Counted { { 8, 1, 1 } }));
    EXPECT_EQ(counted(sentence_breaks("ßßß. Go.", 4, true)), (Counted { { 8, 2, 1 } }));
}

// Words cut inside ("3.5", "a.b"), words longer than a line, blank lines, leading and trailing
// white space, characters of two units, capitals that grow, bytes that aren't UTF-8.
TEST(SentenceBreaks, agree_with_wrapping_each_head_and_tail_anew)
{
    std::vector<std::string> const tokens { "a", "bb", "Ccc", ".", "!", "?", " ", "  ", "\n", "\n\n", "\t", "\"", ")",
        "3.5", "a.b.c", "\xC3\x9F", "\xC3\xA9", "\xF0\x9F\x98\x80", "\xE2\x80\x83", "\xFF", "Longerthanaline",
        "x.y.z.w.v.u.t.s.r", "\xC3\x9F\xC3\x9F\xC3\x9F\xC3\x9F\xC3\x9F." };
    std::mt19937 random(26);
    for (int round = 0; round < 4'000; ++round) {
        std::string text;
        std::size_t length = random() % 40;
        for (std::size_t i = 0; i < length; ++i)
            text += tokens[random() % tokens.size()];
        std::size_t chars = 1 + random() % 14;
        bool uppercase = random() % 2 == 0;
        SCOPED_TRACE(::testing::Message() << "chars " << chars << (uppercase ? " capitals" : "") << ": " << text);
        ASSERT_EQ(counted(sentence_breaks(text, chars, uppercase)), rewrapped(text, chars, uppercase));
    }
}

}

}
