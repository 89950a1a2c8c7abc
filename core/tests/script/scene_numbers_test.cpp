/*
 * Checks the three ways scene headings get their numbers. number_scenes replaces what is there
 * with a plain count, renumber_scenes keeps existing numbers and fills the gaps with lettered
 * ones, and number_scenes_for_lock picks between these two results. Documents are built from a
 * list of optional numbers and the outcome is read back with scene_numbers. Where nothing changes
 * or the suffixes run out, the tests compare pointers, since the very document passed in must come
 * back.
 */
#include "script/revision_test_script.h"

#include <quillane/script/scene_numbers.h>

#include <gtest/gtest.h>

namespace quillane::script {
namespace {

using namespace testing;

using Numbers = std::vector<std::optional<std::string>>;

// Headings with these numbers (nothing for a new heading), each followed by a line of action.
DocumentPtr headings(Numbers const& numbers)
{
    Blocks blocks;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        blocks.push_back(heading("h" + std::to_string(i), numbers[i]));
        blocks.push_back(action("a" + std::to_string(i)));
    }
    return script(std::move(blocks));
}

TEST(SceneNumbersTest, numbering_counts_every_heading_omitted_ones_included)
{
    // The old "7" and "12A" are overwritten, and the omitted h3 still uses up number 3, so h4
    // becomes 4.
    DocumentPtr document = script({ heading("h1", "7"), action("a1"), heading("h2"),
        block(BlockType::SceneHeading, "h3", "INT. GONE - DAY", [](Block& b) { b.omitted = true; }), heading("h4", "12A") });
    DocumentPtr numbered = number_scenes(document);
    EXPECT_EQ(scene_numbers(*numbered), (std::vector<std::string> { "1", "2", "3", "4" }));
    // Blocks that aren't headings are shared between the old and new documents, not copied.
    EXPECT_EQ(numbered->blocks[1], document->blocks[1]);
    EXPECT_EQ(numbered->blocks[3]->omitted, true);
    EXPECT_EQ(number_scenes(numbered), numbered);
}

TEST(SceneNumbersTest, renumbering_keeps_numbers_and_letters_new_headings)
{
    struct Case {
        char const* what;
        Numbers numbers;
        std::vector<std::string> expected;
    };
    // A new heading takes the leading digits of the number before it as its base and then the
    // first free letters: after "12A" the base is 12, A is taken, so it gets "12B". Without a
    // base, as at the start or after "X7", the letters go in front of 1 instead, giving "A1", "B1"
    // and so on.
    Case const cases[] = {
        { "a new heading between 2 and 3", { "1", "2", {}, "3" }, { "1", "2", "2A", "3" } },
        { "two new headings in a row", { "1", "2", {}, {}, "3" }, { "1", "2", "2A", "2B", "3" } },
        { "before scene 1, and after that", { {}, {}, "1" }, { "A1", "B1", "1" } },
        { "after A1", { "A1", {}, "1" }, { "A1", "B1", "1" } },
        { "after 2C with 2A and 2B in use", { "2", "2A", "2B", "2C", {} }, { "2", "2A", "2B", "2C", "2D" } },
        { "after 12A without 12", { "11", "12A", {} }, { "11", "12A", "12B" } },
        { "a taken letter further on is skipped", { "5", {}, "5A" }, { "5", "5B", "5A" } },
        { "a number that starts with letters gives no base", { "X7", {} }, { "X7", "A1" } },
        { "an empty number counts as none", { "1", "", "2" }, { "1", "1A", "2" } },
        { "no numbers at all", { {}, {} }, { "A1", "B1" } },
        { "after Z comes AA", { "4", "4A", "4B", "4C", "4D", "4E", "4F", "4G", "4H", "4I", "4J", "4K", "4L", "4M",
                                "4N", "4O", "4P", "4Q", "4R", "4S", "4T", "4U", "4V", "4W", "4X", "4Y", "4Z", {} },
            { "4", "4A", "4B", "4C", "4D", "4E", "4F", "4G", "4H", "4I", "4J", "4K", "4L", "4M", "4N", "4O", "4P",
                "4Q", "4R", "4S", "4T", "4U", "4V", "4W", "4X", "4Y", "4Z", "4AA" } },
    };
    for (Case const& row : cases) {
        SCOPED_TRACE(row.what);
        DocumentOutcome renumbered = renumber_scenes(headings(row.numbers));
        // The assertion ends the whole test on a failure, so the rows after a failing one are not
        // run.
        ASSERT_TRUE(renumbered.ok());
        EXPECT_EQ(scene_numbers(*renumbered.document), row.expected);
    }
}

TEST(SceneNumbersTest, renumbering_with_every_heading_numbered_changes_nothing)
{
    DocumentPtr document = headings({ "1", "1A", "2" });
    DocumentOutcome renumbered = renumber_scenes(document);
    EXPECT_TRUE(renumbered.ok());
    EXPECT_EQ(renumbered.document, document);
}

TEST(SceneNumbersTest, renumbering_never_makes_a_number_longer_than_sixteen_characters)
{
    // A fifteen-digit base leaves room for one letter only, a sixteen-digit one for none.
    std::string const fifteen = "123456789012345";
    // All 26 one-letter suffixes are taken here. The next would be AA, and 15 + 2 = 17 characters
    // is over the limit.
    Numbers numbers { fifteen };
    for (char c = 'A'; c <= 'Z'; ++c)
        numbers.push_back(fifteen + c);
    numbers.push_back({});
    DocumentPtr document = headings(numbers);
    DocumentOutcome renumbered = renumber_scenes(document);
    EXPECT_EQ(renumbered.error, "Ran out of scene suffixes");
    EXPECT_EQ(renumbered.document, document);

    DocumentOutcome one_letter = renumber_scenes(headings({ fifteen, {} }));
    ASSERT_TRUE(one_letter.ok());
    EXPECT_EQ(scene_numbers(*one_letter.document), (std::vector<std::string> { fifteen, fifteen + "A" }));

    DocumentOutcome no_room = renumber_scenes(headings({ "1234567890123456", {} }));
    EXPECT_EQ(no_room.error, "Ran out of scene suffixes");
}

TEST(SceneNumbersTest, renumbering_runs_out_after_six_hundred_and_seventy_six_suffixes)
{
    Numbers numbers { "9" };
    // A first letter of 0 stands for no first letter. That round adds 9A to 9Z, the step then goes
    // from 0 to 'A', and the rounds A to Y add 9AA to 9YZ.
    for (char first = 0; first <= 'Y'; first = first ? static_cast<char>(first + 1) : 'A') {
        for (char second = 'A'; second <= 'Z'; ++second)
            numbers.push_back(first ? std::string("9") + first + second : std::string("9") + second);
    }
    // One plain "9", 26 single letters and 25 * 26 = 650 pairs make 677, which puts "9YZ" at index
    // 676.
    ASSERT_EQ(numbers.size(), 677u);
    numbers.push_back({});
    DocumentPtr document = headings(numbers);
    DocumentOutcome renumbered = renumber_scenes(document);
    EXPECT_EQ(renumbered.error, "Ran out of scene suffixes");
    EXPECT_EQ(renumbered.document, document);

    // With YZ free it is the last one tried.
    numbers[676] = "9ZZ";
    // "9ZZ" still supplies the base 9 but lies outside the suffixes that are tried, so it blocks
    // none of them. The free number is found although it sorts before the preceding heading's.
    DocumentOutcome last = renumber_scenes(headings(numbers));
    ASSERT_TRUE(last.ok());
    EXPECT_EQ(scene_numbers(*last.document).back(), "9YZ");
}

TEST(SceneNumbersTest, locking_renumbers_when_any_heading_has_a_number_and_numbers_all_otherwise)
{
    DocumentOutcome fresh = number_scenes_for_lock(headings({ {}, {}, {} }));
    ASSERT_TRUE(fresh.ok());
    EXPECT_EQ(scene_numbers(*fresh.document), (std::vector<std::string> { "1", "2", "3" }));

    // One existing number is enough to switch to renumbering. The leading heading gets "A1", not
    // "A4": the form without a base uses 1 whatever number follows.
    DocumentOutcome kept = number_scenes_for_lock(headings({ {}, "4", {} }));
    ASSERT_TRUE(kept.ok());
    EXPECT_EQ(scene_numbers(*kept.document), (std::vector<std::string> { "A1", "4", "4A" }));
}

}
}
