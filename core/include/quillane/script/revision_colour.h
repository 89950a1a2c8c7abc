#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace quillane::script {

/// One colour of the revision sequence: White for the first draft that goes out, then Blue, Pink and
/// so on, each set of changes printed on paper of the next colour.
struct RevisionColour {
    /// The id stored in `revision` and in the revision history, e.g. "blue-2".
    std::string_view id;
    /// The name the menus show, e.g. "Second Blue".
    std::string_view name;
    /// The paper's colour, e.g. "#CFE3FF".
    std::string_view hex;
};

/// The thirteen revision colours in their fixed order, White first, Second Green last.
std::span<RevisionColour const> revision_colours();

/// The colour with that id, or nothing.
std::optional<RevisionColour> find_revision_colour(std::string_view id);

/// The colour with that id; White for an id that isn't one.
RevisionColour revision_colour(std::string_view id);

/// The colour's position in the sequence; none counts as −1 and an unknown id as White's 0.
int revision_colour_index(std::optional<std::string_view> id);

/// The colour that follows: White after none, then the next in the sequence, staying at Second Green
/// once it is reached.
///
/// **Example**
///     colour_after("cherry").name;  // "Second Blue"
RevisionColour colour_after(std::optional<std::string_view> id);

}
