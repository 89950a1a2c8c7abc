#pragma once

#include <quillane/text/json_limits.h>

#include <optional>
#include <span>
#include <string_view>

// The twelve safety and permit flags of a scene.
namespace quillane::production {

struct Flag {
    std::string_view id;
    std::string_view label;
};

/// In their standard order: minors first, nudity last.
std::span<Flag const> flags();

/// The position in the standard order, or nothing for an unknown id.
std::optional<std::size_t> flag_position(std::string_view id);

/// The known ids of a stored list, each once, in standard order; nothing when none is left.
std::optional<text::OrderedJson> read_flag_list(text::OrderedJson const& value);

}
