#pragma once

#include <quillane/text/json_limits.h>

#include <string_view>
#include <vector>

namespace quillane::post {

/// The records of a list in the order of a timecode field: valid ones by their frames, then those
/// without a valid timecode, each group keeping the list's order. Non-objects are left out.
std::vector<text::OrderedJson const*> in_timecode_order(text::OrderedJson const& list, std::string_view field);

/// A record's text field, or empty when it has none.
std::string_view field_text(text::OrderedJson const& record, std::string_view field);

}
