/*
 * Checks the functions that take a character cue apart and put it together again. parse_cue splits
 * a line into name and extension, normalise_extension brings the extension to standard forms, and
 * cue_text joins the two. Several groups are kept in one string without the outermost brackets, as
 * in V.O.) (FILTERED, so adding a single pair restores the line.
 */
#include <quillane/script/character_cue.h>

#include <gtest/gtest.h>

#include <string>

namespace quillane::script {
namespace {

constexpr auto none = std::nullopt;

struct CueCase {
    std::string line;
    std::string name;
    std::optional<std::string> extension;
};

TEST(CharacterCueTest, cue_lines_split_into_name_and_extension)
{
    // Groups are trimmed and joined with ") (", and blank ones are skipped. An unclosed bracket
    // still ends the name but gives no extension, so "LENA (V.O." is just LENA.
    CueCase const cases[] = {
        { "LENA", "LENA", none },
        { "  Lena  ", "Lena", none },
        { "MARY JANE (O.S.)", "MARY JANE", "O.S." },
        { "LENA ( V.O. )", "LENA", "V.O." },
        { "LENA (V.O.) (FILTERED)", "LENA", "V.O.) (FILTERED" },
        // Text between and after the groups is not part of either.
        { "LENA (V.O.) aside (O.S.) later", "LENA", "V.O.) (O.S." },
        { "LENA (V.O.", "LENA", none },
        { "LENA ()", "LENA", none },
        { "LENA (  )(SUBTITLED)", "LENA", "SUBTITLED" },
        // A group that opens the line belongs to the name.
        { "(BEAT) JOHN", "(BEAT) JOHN", none },
        { "   (BEAT) JOHN", "(BEAT) JOHN", none },
    };
    for (auto const& row : cases) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(parse_cue(row.line), (CueLine { row.name, row.extension }));
    }
}

TEST(CharacterCueTest, continuation_marks_are_dropped_from_cue_lines)
{
    // Marks match in either case and with a straight or curly apostrophe, and V.O. survives on
    // either side of one. If nothing else is left the extension is none, not an empty string. The
    // curly literal is split because a hex escape would otherwise take the d as another digit.
    CueCase const cases[] = {
        { "LENA (CONT'D)", "LENA", none },
        { "LENA (cont\xE2\x80\x99" "d)", "LENA", none },
        { "LENA (Contd)", "LENA", none },
        { "LENA (CONT.)", "LENA", none },
        { "LENA (cont)", "LENA", none },
        { "LENA (CONTINUING)", "LENA", none },
        { "LENA (V.O.) (CONT'D)", "LENA", "V.O." },
        { "LENA (CONT'D) (V.O.)", "LENA", "V.O." },
        // Not one of the marks: the extension table spells it CONT'D later, when normalised.
        { "LENA (CONTINUED)", "LENA", "CONTINUED" },
    };
    for (auto const& row : cases) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(parse_cue(row.line), (CueLine { row.name, row.extension }));
    }
}

TEST(CharacterCueTest, extensions_normalise_part_by_part)
{
    struct Case {
        std::string_view extension;
        std::string_view expected;
    };
    // Parts are trimmed, inner runs of spaces collapsed, and the result upper-cased before the
    // table is consulted; a part not listed there stays in upper case. The separator may have no
    // space or several and comes out with one. A bare "cont" stays CONT here, although parse_cue
    // drops it from a line.
    Case const cases[] = {
        { "vo", "V.O." },
        { "v.o.) (cont.", "V.O.) (CONT'D" },
        { "whispering", "WHISPERING" },
        { " voice   over ", "V.O." },
        { "Off Screen", "O.S." },
        { "o.s.)(filtered", "O.S.) (FILTERED" },
        { "prelap)   ( into  phone", "PRE-LAP) (INTO PHONE" },
        { "O.C", "O.C." },
        { "contd", "CONT'D" },
        { "cont", "CONT" },
        { "on tv", "ON TV" },
        { "", "" },
    };
    for (auto const& row : cases) {
        SCOPED_TRACE(row.extension);
        EXPECT_EQ(normalise_extension(row.extension), row.expected);
    }
}

TEST(CharacterCueTest, the_extension_table_maps_each_written_form)
{
    struct Case {
        std::string_view written;
        std::optional<std::string_view> standard;
    };
    // Standard forms are keys as well and map to themselves, so looking up a result again does not
    // change it.
    Case const cases[] = {
        { "VO", "V.O." }, { "V.O", "V.O." }, { "V.O.", "V.O." }, { "VOICEOVER", "V.O." }, { "VOICE OVER", "V.O." },
        { "OS", "O.S." }, { "O.S", "O.S." }, { "O.S.", "O.S." }, { "OFF SCREEN", "O.S." },
        { "OC", "O.C." }, { "O.C", "O.C." }, { "O.C.", "O.C." },
        { "CONTD", "CONT'D" }, { "CONT'D", "CONT'D" }, { "CONT.", "CONT'D" }, { "CONTINUED", "CONT'D" },
        { "PRE-LAP", "PRE-LAP" }, { "PRELAP", "PRE-LAP" }, { "FILTERED", "FILTERED" }, { "ON PHONE", "ON PHONE" },
        { "ON TV", "ON TV" }, { "ON RADIO", "ON RADIO" }, { "SUBTITLED", "SUBTITLED" }, { "INTO PHONE", "INTO PHONE" },
        // Keys are upper case; callers upper-case first.
        { "vo", none }, { "CONT", none }, { "WHISPERING", none },
    };
    for (auto const& row : cases) {
        SCOPED_TRACE(row.written);
        EXPECT_EQ(standard_extension(row.written), row.standard);
    }
    // This equals the number of rows above that have a standard form, so adding a spelling to the
    // table fails here until the test is updated.
    EXPECT_EQ(extension_spellings().size(), 24u);
}

TEST(CharacterCueTest, name_keys_and_cue_texts)
{
    EXPECT_EQ(name_key("  Lena "), "LENA");
    // Upper-casing must reach beyond ASCII, or José and JOSÉ would count as two characters.
    EXPECT_EQ(name_key("José"), "JOSÉ");
    EXPECT_EQ(name_key(""), "");
    EXPECT_EQ(cue_text("LENA", "V.O.) (FILTERED"), "LENA (V.O.) (FILTERED)");
    EXPECT_EQ(cue_text("LENA", none), "LENA");
}

TEST(CharacterCueTest, long_cue_lines_read_correctly)
{
    // Lines this long would be very slow for a matcher that rescans from every open bracket and
    // could exhaust the stack of a recursive one. Results are checked, not time.
    EXPECT_EQ(parse_cue("A" + std::string(99'999, '(')), (CueLine { "A", none }));
    EXPECT_EQ(parse_cue("A (" + std::string(99'990, 'x')), (CueLine { "A", none }));
    std::string groups;
    for (int i = 0; i < 33'000; ++i)
        groups += "()";
    // All 33,000 empty groups are skipped, leaving the one with text.
    EXPECT_EQ(parse_cue("A " + groups + "(V.O.)"), (CueLine { "A", "V.O." }));
    // Closing brackets with no opening one after them are not separators, so the text passes
    // unchanged.
    EXPECT_EQ(normalise_extension(std::string(100'000, ')')), std::string(100'000, ')'));
    std::string pairs;
    for (int i = 0; i < 25'000; ++i)
        pairs += ")  (";
    std::string expected = "";
    for (int i = 0; i < 25'000; ++i)
        expected += ") (";
    // The input is 25,000 separators around empty parts. The empty parts are kept, and each
    // separator shrinks from two spaces to one.
    EXPECT_EQ(normalise_extension(pairs), expected);
}

}
}
