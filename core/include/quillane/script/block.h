#pragma once

#include <quillane/script/block_type.h>
#include <quillane/script/style_run.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillane::script {

/// One element of the script: a heading, a line of action, a cue, a speech… Fields a type doesn't use
/// are carried along unchanged. An empty `styles` list means the field is absent.
struct Block {
    std::string id;
    BlockType type = BlockType::Action;
    std::string text;
    StyleRuns styles;
    std::optional<std::string> extension;
    std::optional<bool> dual;
    std::optional<std::string> scene_number;
    std::optional<bool> omitted;
    std::optional<int> depth;
    std::optional<std::string> revision;
    std::optional<std::string> audio;
    std::optional<double> seconds;

    bool operator==(Block const&) const = default;
};

using BlockPtr = std::shared_ptr<const Block>;
using Blocks = std::vector<BlockPtr>;

/// Limits of a block's fields, in UTF-16 code units where they count characters.
namespace block_limits {
inline constexpr std::size_t id = 128;
inline constexpr std::size_t text = 100'000;
inline constexpr std::size_t styles = 2'000;
inline constexpr std::size_t extension = 64;
inline constexpr std::size_t scene_number = 16;
inline constexpr int min_depth = 1;
inline constexpr int max_depth = 6;
inline constexpr std::size_t audio = 100'000;
inline constexpr double max_seconds = 3'600;
}

}
