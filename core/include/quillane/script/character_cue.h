#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quillane::script {

/// A cue as written in an imported file, split into the name and the extension(s) the block keeps
/// apart. Several extensions are joined by ") (" so that the cue prints as NAME (V.O.) (FILTERED).
struct CueLine {
    std::string name;
    std::optional<std::string> extension;

    bool operator==(CueLine const&) const = default;
};

/// **Example**
///     parse_cue("LENA (V.O.) (CONT'D)");  // {"LENA", "V.O."}
CueLine parse_cue(std::string_view line);

/// CONT'D and its spellings: pagination adds "(CONT'D)" itself, so a cue never stores one.
bool is_continuation_mark(std::string_view extension_part);

/// Each part upper case and in its standard spelling: "v.o.) (cont." gives "V.O.) (CONT'D".
std::string normalise_extension(std::string_view extension);

/// The standard spelling of one written extension (upper case), or nothing for an unlisted one.
std::optional<std::string_view> standard_extension(std::string_view written);

struct ExtensionSpelling {
    std::string_view written;
    std::string_view standard;
};

/// The written forms the program knows, each with its standard spelling.
std::span<ExtensionSpelling const> extension_spellings();

/// The cue's text trimmed and upper case: two cues with the same key are the same character.
std::string name_key(std::string_view cue_text);

/// "{name} ({extension})", or the name alone.
std::string cue_text(std::string_view name, std::optional<std::string_view> extension);

}
