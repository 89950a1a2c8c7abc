/*
 * Tests how names are ordered, how text is folded for searching and how CSV cells are quoted and
 * guarded against being read as formulas.
 */
#include <quillane/text/case_fold.h>
#include <quillane/text/collation.h>
#include <quillane/text/csv.h>
#include <quillane/text/utf16.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace quillane::text {
namespace {

// "Straße" and "strasse" share one key, so the code point decides and the capital S comes first.
// "lukas" precedes "Łukasz" because its key is the shorter prefix.
TEST(CollationTest, sorts_without_case_or_accents_then_by_code_point)
{
    std::vector<std::string> names { "zoe", "Émile", "emma", "Anna", "anna", "Łukasz", "lukas", "Straße", "strasse", "Ölaf", "oliver" };
    std::sort(names.begin(), names.end(), name_less);
    std::vector<std::string> expected { "Anna", "anna", "Émile", "emma", "lukas", "Łukasz", "Ölaf", "oliver", "Straße", "strasse", "zoe" };
    EXPECT_EQ(names, expected);
    EXPECT_EQ(compare_names("Gun", "Gun"), 0);
    EXPECT_LT(compare_names("Gun", "gun"), 0);
    EXPECT_EQ(collation_key("ÆON Ŝ"), U"aeon s");
}

TEST(CaseFoldTest, keeps_every_utf16_offset)
{
    // "İ" is two code units when lower-cased by the full rules; here it stays one, so "gun" is found at 2.
    std::u16string folded = fold_case_utf16("İ GUN 😀 ΣΑ");
    // Equal lengths let a position found in the folded text be used unchanged in the original.
    EXPECT_EQ(folded.size(), utf16_length("İ GUN 😀 ΣΑ"));
    EXPECT_EQ(folded.find(u"gun"), 2u);
    EXPECT_EQ(to_utf8(folded), "i gun 😀 σα");
}

TEST(CsvTest, guards_formulas_inside_the_quotes_or_before_the_text)
{
    // The same cell is written under both guards: one puts the apostrophe inside quotes it always
    // adds for a formula, the other quotes only when the text itself needs it.
    struct Case {
        std::string cell;
        std::string inside;
        std::string before;
    };
    std::vector<Case> cases {
        { "plain", "plain", "plain" },
        { "", "", "" },
        { "Smith, John", "\"Smith, John\"", "\"Smith, John\"" },
        { "say \"hi\"", "\"say \"\"hi\"\"\"", "\"say \"\"hi\"\"\"" },
        { "=SUM(A1)", "\"'=SUM(A1)\"", "'=SUM(A1)" },
        { "-3", "\"'-3\"", "'-3" },
        { "+1", "\"'+1\"", "'+1" },
        { "@cmd", "\"'@cmd\"", "'@cmd" },
        { "\tcmd", "\"'\tcmd\"", "'\tcmd" },
        { "\r=1", "\"'\r=1\"", "\"'\r=1\"" },
        { "a\rb", "\"a\rb\"", "\"a\rb\"" },
        { "a\nb", "\"a\nb\"", "\"a\nb\"" },
        { "-1, or more", "\"'-1, or more\"", "\"'-1, or more\"" },
    };
    for (Case const& row : cases) {
        SCOPED_TRACE(row.cell);
        EXPECT_EQ(csv_cell(row.cell, FormulaGuard::InsideQuotes), row.inside);
        EXPECT_EQ(csv_cell(row.cell, FormulaGuard::BeforeText), row.before);
    }
    // Every row ends in CRLF, the last included, and two empty cells still leave their comma.
    std::vector<CsvRow> rows { { "Name", "Qty" }, { "Smith, John", "-3" }, { "", "" } };
    EXPECT_EQ(csv_text(rows, FormulaGuard::InsideQuotes), "Name,Qty\r\n\"Smith, John\",\"'-3\"\r\n,\r\n");
}

}
}
