#pragma once

#include <quillane/script/document.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Captions made from the script's dialogue, timed by reading speed (or by a shot row's seconds), and
// written as SubRip for the edit.
namespace quillane::post {

struct Caption {
    /// From 1.
    std::size_t index = 1;
    double start = 0;
    double end = 0;
    /// One or two.
    std::vector<std::string> lines;
};

struct CaptionOptions {
    /// Seconds from the start of the programme.
    double start = 0;
    /// 32, 37 or 42 characters; anything else reads as 42.
    int line_length = 42;
    bool name_speakers = true;
};

/// Every speech as captions of at most two lines of at most the line length (a longer word stands
/// alone), each lasting its reading time at 17 characters a second, 1.2 to 7 seconds, and ending a
/// quarter second before the next.
std::vector<Caption> captions(script::Document const&, CaptionOptions const& = {});

/// "HH:MM:SS" as seconds; nothing for any other text.
std::optional<double> caption_start(std::string_view text);

/// "HH:MM:SS,mmm", the milliseconds rounded with the carry going into the seconds.
///
/// **Example**
///     subrip_time(0.9996);  // "00:00:01,000"
std::string subrip_time(double seconds);

/// The captions as a SubRip file (CR LF throughout).
std::string subrip(std::vector<Caption> const&);

}
