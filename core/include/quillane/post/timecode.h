#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Timecodes of the cut, "HH:MM:SS:FF" at 24 frames a second (a ";" may stand before the frames, as
// drop-frame editors write it). Post-production counts everything in frames of this rate.
namespace quillane::post {

inline constexpr int frame_rate = 24;

/// The timecode's value in frames; nothing for a text that is no timecode.
///
/// **Example**
///     frames_of("01:00:10:23");  // 86663
std::optional<std::int64_t> frames_of(std::string_view timecode);

/// Frames written back with two digits a field and ":" throughout ("01:00:11:00").
std::string timecode_text(std::int64_t frames);

/// "{minutes}:{seconds}" from in to out rounded to whole seconds; empty unless both are timecodes and
/// out is not before in.
///
/// **Example**
///     cue_length("01:02:00:00", "01:03:30:12");  // "1:31"
std::string cue_length(std::string_view in, std::string_view out);

/// The cue length in whole seconds, for totals; nothing when `cue_length` is empty.
std::optional<std::int64_t> cue_seconds(std::string_view in, std::string_view out);

/// "{minutes}:{seconds}" with two-digit seconds ("1:05", "0:09").
std::string minutes_text(std::int64_t seconds);

}
