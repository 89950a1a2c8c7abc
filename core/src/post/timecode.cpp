/*
 * Turns "HH:MM:SS:FF" text into a frame count at frame_rate and back, and derives cue lengths from
 * an in and an out point. Malformed text yields nullopt, which passes from frames_of through
 * cue_seconds and ends as empty text in cue_length.
 */
#include <quillane/post/timecode.h>

namespace quillane::post {

namespace {

// Reads text[at] and text[at + 1] unchecked; frames_of tests for a length of 11 first.
std::optional<int> two_digits(std::string_view text, std::size_t at)
{
    char a = text[at], b = text[at + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9')
        return std::nullopt;
    return (a - '0') * 10 + (b - '0');
}

std::string two(std::int64_t value)
{
    return (value < 10 ? "0" : "") + std::to_string(value);
}

}

std::optional<std::int64_t> frames_of(std::string_view code)
{
    // A ';' before the frames is accepted but counts like ':', with no frame numbers dropped.
    if (code.size() != 11 || code[2] != ':' || code[5] != ':' || (code[8] != ':' && code[8] != ';'))
        return std::nullopt;
    auto hours = two_digits(code, 0), minutes = two_digits(code, 3), seconds = two_digits(code, 6),
         frames = two_digits(code, 9);
    if (!hours || !minutes || !seconds || !frames || *minutes >= 60 || *seconds >= 60 || *frames >= frame_rate)
        return std::nullopt;
    // For "01:00:10:05" this is 3610 * frame_rate + 5.
    return ((std::int64_t(*hours) * 60 + *minutes) * 60 + *seconds) * frame_rate + *frames;
}

std::string timecode_text(std::int64_t frames)
{
    if (frames < 0)
        frames = 0;
    std::int64_t const seconds = frames / frame_rate;
    // Past 99 hours the hours take more digits rather than wrapping to an earlier time.
    return two(seconds / 3600) + ":" + two(seconds / 60 % 60) + ":" + two(seconds % 60) + ":" + two(frames % frame_rate);
}

std::optional<std::int64_t> cue_seconds(std::string_view in, std::string_view out)
{
    auto from = frames_of(in), to = frames_of(out);
    if (!from || !to || *to < *from)
        return std::nullopt;
    std::int64_t frames = *to - *from;
    // Halves round up, as 90.5 seconds gives 91.
    return (frames * 2 + frame_rate) / (2 * frame_rate);
}

std::string minutes_text(std::int64_t seconds)
{
    // Minutes do not carry into hours: 3725 seconds gives "62:05".
    return std::to_string(seconds / 60) + ":" + two(seconds % 60);
}

std::string cue_length(std::string_view in, std::string_view out)
{
    auto seconds = cue_seconds(in, out);
    return seconds ? minutes_text(*seconds) : std::string();
}

}
