#pragma once

#include <quillane/script/block.h>
#include <quillane/script/edit_list.h>
#include <quillane/script/ids.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillane::script {

/// An action line written as "NAME: line", read apart.
struct NameLine {
    std::string name;
    std::optional<std::string> extension;
    std::string line;

    bool operator==(NameLine const&) const = default;
};

/// The parts of "NAME (EXT): line", or nothing when the text is no such line: the name must be
/// capitals (with digits, blanks, periods, apostrophes and hyphens, 31 characters at most), the
/// line must not be blank, and transitions, scene words and the like ("CUT TO", "INT", "SUPER")
/// are not names.
///
/// **Example**
///     read_name_line("LENA: Over here.");   // {"LENA", none, "Over here."}
///     read_name_line("SMASH TO: black");    // nothing
std::optional<NameLine> read_name_line(std::string_view text);

/// An action block turned into a speech, as an edit list: the block updated into the cue, then a new
/// dialogue block inserted after it. Styles follow their text into both.
struct NameLineConversion {
    std::vector<BlockEdit> edits;
    std::string dialogue_id;
};

/// Nothing unless the block is `action` and its whole text reads as a name line.
///
/// **Example**
///     convert_name_line(*action, ids);  // "LENA: Over here." → cue LENA, dialogue "Over here."
std::optional<NameLineConversion> convert_name_line(Block const& action, IdMaker&);

}
