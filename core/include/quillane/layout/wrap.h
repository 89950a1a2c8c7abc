#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quillane::layout {

/// The text broken into lines of at most `chars_per_line` characters (counted in UTF-16 code units),
/// as a typewriter fills them: cut at line feeds, then words joined by one blank while they fit. A
/// piece that is empty or only white space gives an empty line; a word longer than a line is cut
/// into pieces of exactly the limit (never inside a character). An empty text gives one empty line.
///
/// **Example**
///     wrap("Lena waits by the door.", 10);  // {"Lena waits", "by the", "door."}
std::vector<std::string> wrap(std::string_view text, std::size_t chars_per_line);

/// The number of lines `wrap` gives, without making them.
std::size_t wrapped_line_count(std::string_view text, std::size_t chars_per_line);

}
