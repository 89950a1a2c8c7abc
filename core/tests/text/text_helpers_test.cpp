#include <quillane/text/iso_time.h>
#include <quillane/text/letter_case.h>
#include <quillane/text/whitespace.h>

#include <gtest/gtest.h>

namespace quillane::text {
namespace {

TEST(WhiteSpaceTest, trims_and_collapses_the_web_s_white_space)
{
    // U+00A0 no-break space, U+3000 ideographic space, U+FEFF byte order mark.
    EXPECT_EQ(trim("\xC2\xA0 \tLena\n\xE3\x80\x80\xEF\xBB\xBF"), "Lena");
    EXPECT_EQ(trim_start("  a b "), "a b ");
    EXPECT_EQ(collapse_white_space(" a \n\t b  "), " a b ");
    EXPECT_TRUE(is_blank(" \xC2\xA0\n"));
    EXPECT_FALSE(is_blank(" . "));
    // Unreadable bytes come back replaced, as the UTF-16 conversion writes them; a lone one is not blank.
    EXPECT_EQ(trim(" \xFF" "a\xC3 "), "\xEF\xBF\xBD" "a\xEF\xBF\xBD");
    EXPECT_FALSE(is_blank(" \xFF"));
    EXPECT_EQ(trim("\xF0\x9F\x98\x80 \xE2\x80\x8A"), "\xF0\x9F\x98\x80");
}

TEST(LetterCaseTest, maps_latin_greek_and_cyrillic)
{
    EXPECT_EQ(to_upper("int. caf\xC3\xA9 - day"), "INT. CAF\xC3\x89 - DAY");
    EXPECT_EQ(to_upper("stra\xC3\x9F" "e"), "STRASSE");
    EXPECT_EQ(to_lower("\xC3\x89TIENNE \xC5\x81\xC3\x93" "D\xC5\xB9"), "\xC3\xA9tienne \xC5\x82\xC3\xB3" "d\xC5\xBA");
    EXPECT_EQ(to_lower("\xCE\xA3\xCE\x9F\xCE\xA6\xCE\x99\xCE\x91 \xD0\x9C\xD0\x98\xD0\xA0"), "\xCF\x83\xCE\xBF\xCF\x86\xCE\xB9\xCE\xB1 \xD0\xBC\xD0\xB8\xD1\x80");
    EXPECT_EQ(to_upper("\xF0\x9F\x98\x80 ok"), "\xF0\x9F\x98\x80 OK");
    EXPECT_EQ(to_upper("\xEF\xAC\x80"), "FF");                       // the ligature ﬀ, as the web spells it
    EXPECT_EQ(to_lower("\xC4\xB0"), "i\xCC\x87");                    // İ: i and a combining dot
    EXPECT_EQ(to_lower("\xF0\x90\x90\x80"), "\xF0\x90\x90\xA8");    // Deseret, beyond the first plane
    EXPECT_EQ(to_upper("\xE1\x83\x90"), "\xE1\xB2\x90");             // Georgian mkhedruli to mtavruli
}

TEST(IsoTimeTest, writes_utc_with_milliseconds)
{
    EXPECT_EQ(iso_time(0), "1970-01-01T00:00:00.000Z");
    EXPECT_EQ(iso_time(1'767'225'600'000), "2026-01-01T00:00:00.000Z");
    EXPECT_EQ(iso_time(951'827'696'789), "2000-02-29T12:34:56.789Z");
}

}
}
