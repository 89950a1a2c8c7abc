/*
 * Finds how much two texts share at the start and at the end; what lies between is the change.
 */
#include <quillane/text/changed_stretch.h>

#include <algorithm>

namespace quillane::text {

ChangedStretch changed_stretch(std::u16string_view before, std::u16string_view after)
{
    ChangedStretch stretch;
    while (stretch.prefix < before.size() && stretch.prefix < after.size()
        && before[stretch.prefix] == after[stretch.prefix])
        ++stretch.prefix;
    // The suffix may not reuse prefix units: from "aa" to "aaa" the prefix is 2 and the suffix 0.
    std::size_t limit = std::min(before.size(), after.size()) - stretch.prefix;
    while (stretch.suffix < limit
        && before[before.size() - 1 - stretch.suffix] == after[after.size() - 1 - stretch.suffix])
        ++stretch.suffix;
    return stretch;
}

}
