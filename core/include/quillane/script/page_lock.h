#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace quillane::script {

/// One locked page: its label and the block whose first line opened it.
struct LockedPage {
    std::string label;
    std::string first_block_id;
    /// Present and true when the page opens in the middle of a block.
    std::optional<bool> continued;
    nlohmann::ordered_json other;

    bool operator==(LockedPage const&) const = default;
};

/// The page list frozen when the shooting script went out; pagination follows it.
struct PageLock {
    std::string locked_at;
    std::vector<LockedPage> pages;
    /// Keys this program doesn't know, kept as they came (null when there are none).
    nlohmann::ordered_json other;

    bool operator==(PageLock const&) const = default;
};

/// One entry of the revision history: the colour id and the day the revision was started.
struct RevisionEntry {
    std::string color;
    std::string date;

    bool operator==(RevisionEntry const&) const = default;
};

}
