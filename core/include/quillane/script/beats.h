#pragma once

#include <quillane/script/created.h>
#include <quillane/script/document.h>
#include <quillane/script/ids.h>

#include <optional>
#include <string>
#include <string_view>

namespace quillane::script {

/// Adds a card at (x, y), rounded and kept within 0…20,000, with its text cut to 1,000 and the
/// colour "sand" unless given. Nothing when the board holds 1,000 cards.
Created add_beat(DocumentPtr const&, IdMaker&, double x, double y, std::string_view text = {},
    std::optional<std::string> color = {});

/// What an update merges over a card; fields left out stay.
struct BeatChanges {
    std::optional<std::string> text;
    std::optional<double> x;
    std::optional<double> y;
    std::optional<std::optional<std::string>> color;
    std::optional<std::optional<std::string>> scene_id;
};

DocumentPtr update_beat(DocumentPtr const&, std::string_view beat_id, BeatChanges const&);

DocumentPtr remove_beat(DocumentPtr const&, std::string_view beat_id);

/// Turns a card into a scene: an empty heading, a synopsis of the card's text (left out when that is
/// blank) and an empty action, after the scene span of `after_scene_id` or at the end. The card then
/// points at the new heading, whose id comes back.
Created scene_from_beat(DocumentPtr const&, IdMaker&, std::string_view beat_id,
    std::optional<std::string_view> after_scene_id = {});

}
