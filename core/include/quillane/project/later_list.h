#pragma once

#include <quillane/project/read_result.h>
#include <quillane/text/json_limits.h>

#include <cstddef>
#include <string>
#include <vector>

namespace quillane::project {

/// A parked thought of the later list.
struct LaterEntry {
    std::string id;
    std::string text;
    bool done = false;
    /// Milliseconds since 1970.
    double at = 0;

    bool operator==(LaterEntry const&) const = default;
};

/// The later list, newest first.
using LaterList = std::vector<LaterEntry>;

namespace later_limits {
inline constexpr std::size_t entries = 500;
inline constexpr std::size_t text = 500;
}

/// Checks a stored later list: fails with "Bad list" unless it is a list; keeps the first 500
/// entries whose `id` and `text` are texts, each rebuilt with its text cut to 500 characters.
ReadResult<LaterList> read_later_list(text::OrderedJson const& value);

/// The later list as stored: `[{"id":…,"text":…,"done":…,"at":…},…]`.
text::OrderedJson later_list_json(LaterList const&);

}
