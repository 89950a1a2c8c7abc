#pragma once

#include <quillane/script/document.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillane::script {

/// A character cue and the unbroken run of dialogue and parentheticals under it, with the scene it
/// is spoken in.
struct Speech {
    /// The last scene heading before the cue, if any.
    BlockPtr scene;
    /// That heading's text upper case; empty without a scene.
    std::string heading;
    BlockPtr cue;
    std::size_t cue_index = 0;
    /// The dialogue and parenthetical blocks, in order.
    Blocks lines;
    /// Runs of non-white-space characters in the dialogue; parentheticals don't count.
    std::size_t words = 0;
};

/// Every speech of the script, in order.
std::vector<Speech> speeches(Document const&);

/// The speeches whose cue has the name key of `name` ("lena" finds LENA's).
std::vector<Speech> speeches_of(Document const&, std::string_view name);

/// How much one character speaks.
struct DialogueStatistics {
    std::string name;
    std::size_t speeches = 0;
    std::size_t words = 0;
    /// Scenes with at least one of the speeches; speeches before the first heading are in none.
    std::size_t scenes = 0;

    bool operator==(DialogueStatistics const&) const = default;
};

/// One entry per name key, most speeches first, then most words; ties keep script order.
std::vector<DialogueStatistics> dialogue_statistics(Document const&);

/// The distinct name keys of the cues, blank ones left out, in character-code order: the names the
/// rename dialog offers.
std::vector<std::string> cue_names(Document const&);

/// The character who spoke before the latest speaker in this scene, offered as the next cue after a
/// line of dialogue; nothing with fewer than two speakers before `block_index` (inclusive).
///
/// **Example**
///     // LENA, THEO, LENA speak; the caret is in LENA's second line.
///     other_speaker(document, caret_index);  // "THEO"
std::optional<std::string> other_speaker(Document const&, std::size_t block_index);

}
