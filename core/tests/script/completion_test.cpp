/*
 * Checks offer_completion, which finishes typed text from the cues and scene headings already in
 * the document.
 */
#include "script/script_notation.h"

#include <quillane/script/completion.h>

#include <gtest/gtest.h>

namespace quillane::script {
namespace {

using namespace notation;

TEST(Completion, cues_complete_to_the_first_longer_name_in_code_order_and_headings_to_a_location)
{
    DocumentPtr document = doc({
        heading("int. kitchen - night"),
        cue("LEO"),
        line("Hi."),
        cue("lena "),
        heading("INT. KITCHEN - DAY"),
        heading("SCENE 1"),
        heading("EXT. YARD"),
        action("LEAVES"),
    });
    struct Case {
        BlockType type;
        std::string typed;
        std::optional<std::string> offered;
    };
    // LENA beats LEO in code order although LEO is cued first. "leo" gets no offer because a match
    // must be longer than what was typed. Headings offer the place without the time of day; SCENE
    // 1 is not offered for "SC", nor LEAVES for an action.
    Case const cases[] = {
        { BlockType::Character, "le", "LENA" },
        { BlockType::Character, "LEN", "LENA" },
        { BlockType::Character, "leo", std::nullopt },
        { BlockType::Character, "", std::nullopt },
        { BlockType::Character, "X", std::nullopt },
        { BlockType::SceneHeading, "i", "INT. KITCHEN" },
        { BlockType::SceneHeading, "EXT", "EXT. YARD" },
        { BlockType::SceneHeading, "SC", std::nullopt },
        { BlockType::Action, "LEA", std::nullopt },
    };
    for (Case const& row : cases) {
        SCOPED_TRACE(row.typed);
        EXPECT_EQ(offer_completion(*document, row.type, row.typed), row.offered);
    }
}

}
}
