#include <quillane/script/scene_heading.h>
#include <quillane/text/character_class.h>
#include <quillane/text/code_point.h>
#include <quillane/text/letter_case.h>
#include <quillane/text/white_space_runs.h>
#include <quillane/text/whitespace.h>

namespace quillane::script {

namespace {

// Every scan below is a single pass with no backtracking, so a heading of 100,000 blanks costs no
// more than reading it once.

bool white_space_at(std::string_view text, std::size_t byte_offset)
{
    return byte_offset < text.size() && text::is_white_space_character(text::decode_utf8(text, byte_offset).value);
}

// Where a separator (white space, one or two hyphens, white space) that starts with the white space
// run at `run_start` ends, after its trailing white space; nothing when the run is no separator.
std::optional<std::size_t> separator_end(std::string_view text, std::size_t run_start, std::size_t run_end)
{
    if (run_end == run_start || run_end >= text.size() || text[run_end] != '-')
        return std::nullopt;
    std::size_t after_hyphens = run_end + 1;
    if (!white_space_at(text, after_hyphens)) {
        if (after_hyphens >= text.size() || text[after_hyphens] != '-')
            return std::nullopt;
        ++after_hyphens;
        if (!white_space_at(text, after_hyphens))
            return std::nullopt;
    }
    return text::skip_white_space(text, after_hyphens);
}

// Where `prefix` (capitals) ends when the text starts with it in any case; nothing otherwise.
std::optional<std::size_t> prefix_end(std::string_view text, std::string_view prefix)
{
    std::size_t i = 0;
    for (char wanted : prefix) {
        if (i >= text.size())
            return std::nullopt;
        text::CodePoint cp = text::decode_utf8(text, i);
        if (text::simple_upper(cp.value) != static_cast<char32_t>(wanted))
            return std::nullopt;
        i += cp.byte_length;
    }
    return i;
}

bool starts_with(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// Longest first where one prefix begins another, so "INT." is tried before "INT".
constexpr std::string_view location_prefixes[] = {
    "INT./EXT.", "EXT./INT.", "I/E.", "I/E", "INT.", "INT", "EXT.", "EXT", "EST.", "EST",
};

constexpr std::string_view heading_prefixes[] = {
    "INT. ", "EXT. ", "INT./EXT. ", "EXT./INT. ", "I/E. ", "EST. ",
};

constexpr std::string_view times_of_day[] = {
    "DAY", "NIGHT", "MORNING", "AFTERNOON", "EVENING", "DUSK", "DAWN", "SUNSET", "SUNRISE", "LATER",
    "CONTINUOUS", "MOMENTS LATER", "SAME", "SAME TIME",
};

}

std::string_view setting_name(Setting setting)
{
    switch (setting) {
    case Setting::Int:
        return "INT";
    case Setting::Ext:
        return "EXT";
    case Setting::IntExt:
        return "INT/EXT";
    case Setting::Unknown:
        break;
    }
    return "UNKNOWN";
}

SceneHeadingReading parse_heading(std::string_view text)
{
    return { heading_setting(text), heading_location(text), heading_time_of_day(text) };
}

Setting heading_setting(std::string_view text)
{
    // Only the start matters; the longest combined prefix is eight characters.
    std::string start = text::to_upper(text.substr(0, 16));
    for (std::string_view both : { "INT./EXT", "INT/EXT", "EXT./INT", "EXT/INT", "I/E" }) {
        if (starts_with(start, both))
            return Setting::IntExt;
    }
    if (starts_with(start, "INT"))
        return Setting::Int;
    if (starts_with(start, "EXT"))
        return Setting::Ext;
    return Setting::Unknown;
}

std::optional<std::string> heading_location(std::string_view text)
{
    // Case matters only for the prefix and the answer, so the scan runs on the text as written.
    std::optional<std::size_t> after_prefix;
    for (std::string_view prefix : location_prefixes) {
        auto end = prefix_end(text, prefix);
        if (end && white_space_at(text, *end)) {
            after_prefix = end;
            break;
        }
    }
    if (!after_prefix)
        return std::nullopt;
    std::size_t start = text::skip_white_space(text, *after_prefix);
    if (start == text.size())
        return std::nullopt;

    // The location is as short as it can be: it ends at the first separator after its first character.
    std::size_t end = text.size();
    std::size_t i = start + text::decode_utf8(text, start).byte_length;
    while (i < text.size()) {
        text::CodePoint cp = text::decode_utf8(text, i);
        if (!text::is_white_space_character(cp.value)) {
            i += cp.byte_length;
            continue;
        }
        std::size_t run_end = text::skip_white_space(text, i);
        if (separator_end(text, i, run_end)) {
            end = i;
            break;
        }
        i = run_end;
    }
    std::string location = text::to_upper(text::trim(text.substr(start, end - start)));
    if (location.empty())
        return std::nullopt;
    return location;
}

std::optional<std::string> heading_time_of_day(std::string_view text)
{
    std::optional<std::size_t> last_piece_start;
    std::size_t i = 0;
    while (i < text.size()) {
        text::CodePoint cp = text::decode_utf8(text, i);
        if (!text::is_white_space_character(cp.value)) {
            i += cp.byte_length;
            continue;
        }
        std::size_t run_end = text::skip_white_space(text, i);
        if (auto end = separator_end(text, i, run_end)) {
            last_piece_start = *end;
            i = *end;
        } else {
            i = run_end;
        }
    }
    if (!last_piece_start)
        return std::nullopt;
    std::string time(text::trim(text.substr(*last_piece_start)));
    if (time.empty())
        return std::nullopt;
    return text::to_upper(time);
}

std::span<std::string_view const> standard_heading_prefixes()
{
    return heading_prefixes;
}

std::span<std::string_view const> standard_times_of_day()
{
    return times_of_day;
}

}
