#pragma once

#include <quillane/layout/pagination.h>
#include <quillane/script/document.h>
#include <quillane/text/json_limits.h>

#include <optional>
#include <string>
#include <vector>

// The scene list: what the production records refer to. One entry per scene (or per shot row in a
// commercial), in script order, rebuilt from the script whenever it changes.
namespace quillane::production {

struct SceneEntry {
    /// The id of the heading block (or of the shot row); every `sceneId` of the records is one.
    std::string id;
    std::optional<std::string> number;
    /// In upper case.
    std::string heading;
    /// "INT", "EXT", "INT/EXT" or "UNKNOWN".
    std::string setting;
    std::optional<std::string> location;
    std::optional<std::string> time;
    /// 1-based.
    std::size_t page = 1;
    int eighths = 1;
    /// Who speaks, upper case, in order of first cue.
    std::vector<std::string> speaking;
    bool omitted = false;
    /// Only for shot rows listed in place of scenes: the row's running time.
    std::optional<double> seconds;
    /// Where the scene starts in the document's blocks.
    std::size_t block_index = 0;

    bool operator==(SceneEntry const&) const = default;
};

using SceneList = std::vector<SceneEntry>;

/// Screen formats: one entry per scene heading, or per shot row when there is no heading at all;
/// commercials: one per shot row; prose: none.
SceneList scene_list(script::Document const&, layout::Pagination const&);

/// The number a scene shows: its own, else its 1-based position.
std::string scene_label_number(SceneList const&, std::size_t position);

/// Per block position, the position of the block that opens its scene (the last scene heading or shot
/// row at or before it); nothing for a block before the first scene.
std::vector<std::optional<std::size_t>> scene_starts(script::Blocks const&);

text::OrderedJson scene_list_json(SceneList const&);

}
