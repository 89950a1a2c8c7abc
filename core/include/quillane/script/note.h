#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace quillane::script {

struct NoteReply {
    std::string id;
    std::string author;
    std::string at;
    std::string text;

    bool operator==(NoteReply const&) const = default;
};

struct NoteResolution {
    std::string by;
    std::string at;

    bool operator==(NoteResolution const&) const = default;
};

/// A margin note anchored on a stretch [start, end) of one block's text, in UTF-16 code units.
struct Note {
    std::string id;
    std::string block_id;
    std::size_t start = 0;
    std::size_t end = 0;
    /// The anchored text when the note was last anchored.
    std::string quote;
    std::string author;
    std::string at;
    std::string text;
    /// Written only when not empty.
    std::vector<NoteReply> replies;
    std::optional<NoteResolution> resolved;

    bool operator==(Note const&) const = default;
};

namespace note_limits {
inline constexpr std::size_t notes = 2'000;
inline constexpr std::size_t replies = 200;
inline constexpr std::size_t text = 4'000;
inline constexpr std::size_t author = 80;
inline constexpr std::size_t quote = 400;
inline constexpr std::size_t at = 40;
inline constexpr std::size_t max_position = 100'000;
}

}
