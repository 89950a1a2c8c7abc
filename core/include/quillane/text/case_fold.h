#pragma once

#include <string>
#include <string_view>

// Matching that ignores case, with positions in the text as it stands. Each UTF-16 code unit is
// folded on its own to the small letter of the same length, so an offset found in the folded copy is
// the offset in the original ("İ" folds to "i", never to the two units "i̇").
namespace quillane::text {

/// The text's UTF-16 code units, each folded to its small letter; the result has the same length.
std::u16string fold_case(std::u16string_view);

/// The same for UTF-8 text, answered in UTF-16.
std::u16string fold_case_utf16(std::string_view utf8);

}
