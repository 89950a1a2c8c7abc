#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quillane::script {

/// Bold, italic or underline over a stretch of a block's text, in UTF-16 code units [start, end).
/// A stored list is in normal form: ascending, not overlapping, each run with a flag, and no two
/// touching runs with the same flags.
struct StyleRun {
    std::size_t start = 0;
    std::size_t end = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(StyleRun const&) const = default;
};

using StyleRuns = std::vector<StyleRun>;

}
