#pragma once

#include <cstddef>

namespace quillane::formats {

/// How many items two sorted sequences share, duplicates counted once per pairing: one merge pass.
template<typename Sorted>
std::size_t sorted_common(Sorted const& a, Sorted const& b)
{
    std::size_t common = 0;
    for (auto i = a.begin(), j = b.begin(); i != a.end() && j != b.end();) {
        if (*i < *j) {
            ++i;
        } else if (*j < *i) {
            ++j;
        } else {
            ++common;
            ++i;
            ++j;
        }
    }
    return common;
}

}
