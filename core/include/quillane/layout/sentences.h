#pragma once

#include <string_view>
#include <vector>

namespace quillane::layout {

/// The text cut into sentences, each with its closing marks, quotes and brackets and the white space
/// after them; together the pieces give back the whole text. Marks that no sentence precedes (an
/// opening ellipsis) go with the sentence that follows. A text without sentences is one piece.
///
/// **Example**
///     sentences("Run! \"Now?\" she says.");  // {"Run! ", "\"Now?\" ", "she says."}
std::vector<std::string_view> sentences(std::string_view text);

}
