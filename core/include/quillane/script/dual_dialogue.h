#pragma once

#include <quillane/script/document.h>

#include <cstddef>
#include <optional>
#include <string>

namespace quillane::script {

/// The cue to flip and the value its `dual` flag takes.
struct DualToggle {
    std::string cue_id;
    bool dual = false;

    bool operator==(DualToggle const&) const = default;
};

/// Makes the speech around `block_index` the right-hand half of dual dialogue, or a plain speech
/// again. Nothing when the block is in no speech, or when turning it on and the speech does not
/// directly follow another one; turning it off is always possible.
std::optional<DualToggle> toggle_dual(Document const&, std::size_t block_index);

}
