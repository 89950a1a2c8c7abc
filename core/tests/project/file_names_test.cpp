#include <quillane/project/file_names.h>

#include <gtest/gtest.h>

namespace quillane::project {
namespace {

struct Case {
    std::string title;
    std::string expected;
};

// The project store's own rule: 1 to 100 bytes, no white space at either end, and only ASCII
// letters, digits, blanks, "-" and "_".
bool meets_store_rule(std::string const& name)
{
    if (name.empty() || name.size() > 100 || name.front() == ' ' || name.back() == ' ')
        return false;
    for (char c : name) {
        bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-'
            || c == '_';
        if (!allowed)
            return false;
    }
    return true;
}

TEST(ProjectNameTest, keeps_letters_digits_blanks_underscores_and_hyphens)
{
    Case const cases[] = {
        { "Harbour Lights", "Harbour Lights" },
        { "Lena's Night: Draft #2", "Lena s Night Draft 2" },
        { "under_score-dash 2", "under_score-dash 2" },
        { "  Über   Café  ", "ber Caf" },
        { "a\tb\nc", "a b c" },
        { "...", "Untitled" },
        { "", "Untitled" },
        { "\xF0\x9F\x98\x80", "Untitled" },
        { std::string(150, 'a'), std::string(100, 'a') },
        // Cut to 100, then trimmed again.
        { std::string(99, 'a') + " bbbb", std::string(99, 'a') },
        { "!" + std::string(100, 'a'), std::string(100, 'a') },
    };
    for (auto const& row : cases) {
        SCOPED_TRACE(row.title);
        std::string name = project_name(row.title);
        EXPECT_EQ(name, row.expected);
        EXPECT_TRUE(meets_store_rule(name));
    }
}

TEST(DownloadNameTest, path_and_control_characters_become_blanks)
{
    std::string const emoji = "\xF0\x9F\x98\x80";
    Case const cases[] = {
        { "Harbour Lights", "Harbour Lights" },
        { "Act 1/2:\"Dawn\"", "Act 1 2 Dawn" },
        // Every run becomes one blank, but blanks themselves are not collapsed.
        { "Act 1/2: \"Dawn\"", "Act 1 2   Dawn" },
        { "a\\b*c?d<e>f|g", "a b c d e f g" },
        { "a/../b", "a .. b" },
        { "Tab\there\x1Fnow", "Tab here now" },
        // Only runs of the replaced characters shrink; other blanks stay as they are.
        { "Café: Ünïcode  ok", "Café  Ünïcode  ok" },
        { "\xC2\xA0Title\xC2\xA0", "Title" },
        { "  ::  ", "script" },
        { "", "script" },
        { std::string(130, 'x'), std::string(120, 'x') },
        { std::string(118, 'x') + emoji + "y", std::string(118, 'x') + emoji },
        // The last emoji would end past 120 code units; half of it is no character.
        { std::string(119, 'x') + emoji, std::string(119, 'x') },
        // Trimmed before the cut, so a blank at the cut stays.
        { std::string(119, 'x') + " yyyy", std::string(119, 'x') + " " },
    };
    for (auto const& row : cases) {
        SCOPED_TRACE(row.title);
        EXPECT_EQ(download_name(row.title), row.expected);
    }
}

TEST(DownloadNameTest, an_empty_result_gives_the_fallback)
{
    EXPECT_EQ(download_name("///", "breakdown"), "breakdown");
    EXPECT_EQ(download_name("Draft", "breakdown"), "Draft");
}

}
}
