#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace quillane::layout {

/// A place between two sentences where a paragraph may be cut, with the lines the head and the tail
/// then take: each trimmed, upper-cased when the element prints in capitals, and wrapped as `wrap`
/// does.
struct SentenceBreak {
    std::size_t byte_offset = 0;
    std::size_t head_lines = 0;
    std::size_t tail_lines = 0;
};

/// Every boundary between the `sentences` of the text, in order. Takes time linear in the text
/// however many sentences it holds: the page filler asks it of every paragraph it may cut.
///
/// **Example**
///     sentence_breaks("One. Two three.", 6, false);  // {{5, 1, 2}}: "One." and "Two" / "three."
std::vector<SentenceBreak> sentence_breaks(std::string_view text, std::size_t chars_per_line, bool uppercase);

}
