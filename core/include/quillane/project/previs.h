#pragma once

#include <quillane/project/read_result.h>
#include <quillane/text/json_limits.h>

#include <vector>

namespace quillane::project {

/// The previs record: uploaded media and the storyboard frames. Each entry is an object with a
/// text `id`; its other fields belong to the storyboard and previs boards.
struct Previs {
    std::vector<text::OrderedJson> media;
    std::vector<text::OrderedJson> frames;

    bool operator==(Previs const&) const = default;
};

/// Checks a stored previs value: an object with the lists `media` and `frames`. Entries that are
/// not objects with a text `id` are dropped; anything else fails with "Bad previs data".
ReadResult<Previs> read_previs(text::OrderedJson const& value);

/// The previs record as stored: `{"media":[…],"frames":[…]}`.
text::OrderedJson previs_json(Previs const&);

}
