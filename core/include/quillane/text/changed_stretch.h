#pragma once

#include <cstddef>
#include <string_view>

namespace quillane::text {

/// How one text became another: the code units they share at the start and, in what is left, at
/// the end. The prefix and suffix never overlap.
///
/// **Example**
///     changed_stretch(u"the cat sat", u"the dog sat");  // prefix 4, suffix 4
struct ChangedStretch {
    std::size_t prefix = 0;
    std::size_t suffix = 0;
};

ChangedStretch changed_stretch(std::u16string_view before, std::u16string_view after);

}
