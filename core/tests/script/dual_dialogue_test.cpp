#include "script/script_notation.h"

#include <quillane/script/dual_dialogue.h>

#include <gtest/gtest.h>

namespace quillane::script {
namespace {

using namespace notation;

TEST(DualDialogueTest, a_speech_turns_dual_only_right_after_another_speech)
{
    auto document = doc({
        cue("A"),                     // b0
        line("One."),                 // b1
        cue("B"),                     // b2
        paren("(beat)"),              // b3
        line("Two."),                 // b4
        action("Later."),             // b5
        cue("C"),                     // b6
        line("Three."),               // b7
        cue("D", std::nullopt, true), // b8
        line("Four."),                // b9
        action("Then."),              // b10
        cue("E", std::nullopt, true), // b11
        line("Five."),                // b12
        line("Six."),                 // b13
        cue("F", std::nullopt, false),// b14
        line("Seven."),               // b15
    });
    struct Case {
        std::size_t index;
        std::optional<DualToggle> expected;
    };
    Case const cases[] = {
        // The first block of the script has nothing to pair with.
        { 0, std::nullopt },
        { 1, std::nullopt },
        { 2, DualToggle { "b2", true } },
        { 3, DualToggle { "b2", true } },
        { 4, DualToggle { "b2", true } },
        { 5, std::nullopt },
        { 6, std::nullopt },
        { 7, std::nullopt },
        { 9, DualToggle { "b8", false } },
        // Switching off needs no speech before.
        { 13, DualToggle { "b11", false } },
        // A flag stored as false reads as not dual.
        { 15, DualToggle { "b14", true } },
        { 16, std::nullopt },
    };
    for (auto const& row : cases) {
        SCOPED_TRACE(row.index);
        EXPECT_EQ(toggle_dual(*document, row.index), row.expected);
    }
}

TEST(DualDialogueTest, lines_without_a_cue_have_no_toggle)
{
    auto document = doc({ line("Orphan."), paren("(beat)"), cue("A", std::nullopt, true) });
    EXPECT_EQ(toggle_dual(*document, 0), std::nullopt);
    EXPECT_EQ(toggle_dual(*document, 1), std::nullopt);
    EXPECT_EQ(toggle_dual(*document, 2), (DualToggle { "b2", false }));
}

}
}
