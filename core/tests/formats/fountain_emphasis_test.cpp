/*
 * Checks both directions of Fountain emphasis: parse_emphasis turns marked text into plain text
 * with style runs, and write_emphasis turns such a pair back into marks. The reading tests compare
 * one string that joins text and runs, built by parsed. The writing tests compare the marked text
 * itself, and the last test feeds the writer's output to the parser and expects the pair it
 * started from.
 */
#include "formats/fountain_notation.h"

#include <quillane/formats/fountain_emphasis.h>

#include <gtest/gtest.h>

#include <string>

namespace quillane::formats {
namespace {

using script::StyleRun;
using script::StyleRuns;

// The plain text with its runs in the notation of the other Fountain tests: "Run now {b0-3 i4-7}".
std::string parsed(std::string_view marked)
{
    EmphasisText read = parse_emphasis(marked);
    return read.text + testing::style_notation(read.styles);
}

// Runs are half-open, so bold(0, 3) covers units 0, 1 and 2. The three flags are bold, italic and
// underline, in that order.
StyleRun bold(std::size_t start, std::size_t end) { return { start, end, true, false, false }; }
StyleRun italic(std::size_t start, std::size_t end) { return { start, end, false, true, false }; }
StyleRun underline(std::size_t start, std::size_t end) { return { start, end, false, false, true }; }

TEST(FountainEmphasisTest, marks_pair_up_into_styles)
{
    struct Row {
        std::string marked;
        std::string expected;
    };
    // A new run starts wherever the set of styles changes: "bold " is bold for 0-5, "both" adds
    // italic for 5-9, and " bold" is bold alone for 9-14. A mark after a space can still close,
    // which is why the two numbers dialed turn italic from 10 to 22.
    Row const rows[] = {
        { "plain", "plain" },
        { "**bold** *italic*", "bold italic {b0-4 i5-11}" },
        { "***both***", "both {bi0-4}" },
        { "_under_", "under {u0-5}" },
        { "_**BRICK & STEEL**_", "BRICK & STEEL {bu0-13}" },
        { "**bold *both* bold**", "bold both bold {b0-5 bi5-9 b9-14}" },
        { "*one\ntwo*", "one\ntwo {i0-7}" },
        // Offsets count UTF-16 code units: é is one, the emoji two.
        { "*é😀*x", "é😀x {i0-3}" },
        { "He dialed *69 and then *23.", "He dialed 69 and then 23. {i10-22}" },
    };
    for (auto const& row : rows) {
        SCOPED_TRACE(row.marked);
        EXPECT_EQ(parsed(row.marked), row.expected);
    }
}

TEST(FountainEmphasisTest, unpaired_marks_and_escapes_stay_as_characters)
{
    struct Row {
        std::string marked;
        std::string expected;
    };
    // An escaped mark takes no part in pairing: in "\_a_b_" the first underscore is text and the
    // other two underline b, at 2-3. Three backslashes give two, since the first pair folds into
    // one and the last has no partner.
    Row const rows[] = {
        { "2 * 3 = 6", "2 * 3 = 6" },
        { "\\*not\\*", "*not*" },
        { "**\\*9765\\***", "*9765* {b0-6}" },
        { "__init__ and a__b", "__init__ and a__b" },
        { "\\_a_b_", "_ab {u2-3}" },
        // Closing a mark drops every mark opened after it: the inner ** stays, in the styles then on.
        { "*****x*****", "**x** {bi0-3}" },
        { "*a _b* c_", "a _b c_ {i0-4}" },
        { "**a*", "**a*" },
        // Without marks only doubled backslashes change; a backslash before anything else stays.
        { "a\\\\b", "a\\b" },
        { "C:\\path\\", "C:\\path\\" },
        { "\\\\\\", "\\\\" },
        { "*x\\y*", "x\\y {i0-3}" },
        // Marks cut out of broken UTF-8 never join stray bytes into a character.
        { "\xE3*x*\x81\x82", "\xEF\xBF\xBDx\xEF\xBF\xBD\xEF\xBF\xBD {i1-2}" },
    };
    for (auto const& row : rows) {
        SCOPED_TRACE(row.marked);
        EXPECT_EQ(parsed(row.marked), row.expected);
    }
}

TEST(FountainEmphasisTest, runs_past_the_limit_are_not_kept_but_one)
{
    EXPECT_EQ(parsed("*a* *b* *c*"), "a b c {i0-1 i2-3 i4-5}");
    // With a limit of 1, two runs are kept and the third is left out, but the marks around c are
    // still removed from the text.
    EmphasisText capped = parse_emphasis("*a* *b* *c*", 1);
    EXPECT_EQ(capped.text, "a b c");
    EXPECT_EQ(capped.styles, (StyleRuns { italic(0, 1), italic(2, 3) }));
}

TEST(FountainEmphasisTest, styles_are_written_as_marks_with_white_space_outside)
{
    struct Row {
        std::string text;
        StyleRuns runs;
        std::string expected;
    };
    // Backslashes are doubled only when the text holds a mark, a run or a doubled backslash, so
    // "C:\path" comes out untouched. White space at the edge of a run moves outside its marks, and
    // a run of nothing else gets no marks. Underline goes outside the asterisks, and an end beyond
    // the text is cut to its length: 3-99 on "short" marks "rt".
    Row const rows[] = {
        { "plain", {}, "plain" },
        { "a*b_c\\d", {}, "a\\*b\\_c\\\\d" },
        { "C:\\path", {}, "C:\\path" },
        { "a\\\\b", {}, "a\\\\\\\\b" },
        { "Run now", { bold(0, 3) }, "**Run** now" },
        { "Run now", { italic(0, 4) }, "*Run* now" },
        { "  Run  ", { underline(0, 7) }, "  _Run_  " },
        { "THE END", { { 0, 7, true, true, false } }, "***THE END***" },
        { "both", { { 0, 4, true, true, true } }, "_***both***_" },
        { "a * b", { underline(0, 5) }, "_a \\* b_" },
        { "x*y\\", { italic(0, 1) }, "*x*\\*y\\\\" },
        { "   ", { bold(0, 3) }, "   " },
        { "é😀x", { italic(1, 3) }, "é*😀*x" },
        { "ab", { bold(0, 1), italic(1, 2) }, "**a***b*" },
        { "short", { bold(3, 99) }, "sho**rt**" },
    };
    for (auto const& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(write_emphasis(row.text, row.runs), row.expected);
    }
}

TEST(FountainEmphasisTest, written_emphasis_reads_back_the_same)
{
    struct Row {
        std::string text;
        StyleRuns runs;
    };
    // These runs begin and end on visible characters, because white space at an edge would be
    // written outside the marks and read back as a shorter run.
    Row const rows[] = {
        { "a*b_c\\d", {} },
        { "a\\\\b", {} },
        { "C:\\path\\", {} },
        { "Say *it* \\ now", { italic(4, 8) } },
        { "one\ntwo", { underline(0, 7) } },
        { "__init__", { bold(0, 8) } },
        { "bold then under", { bold(0, 4), underline(10, 15) } },
    };
    for (auto const& row : rows) {
        SCOPED_TRACE(row.text);
        // Comparing text and runs together catches an escape that survives reading as well as a
        // run that has shifted.
        EXPECT_EQ(parse_emphasis(write_emphasis(row.text, row.runs)), (EmphasisText { row.text, row.runs }));
    }
}

}
}
