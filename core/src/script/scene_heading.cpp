#include <quillane/script/scene_heading.h>
#include <quillane/text/code_point.h>
#include <quillane/text/letter_case.h>
#include <quillane/text/white_space.h>

namespace quillane::script {

namespace {

// Every scan below is a single pass with no backtracking, so a heading of 100,000 blanks costs no
// more than reading it once.

bool white_space_at(std::string_view text, std::size_t byte_offset)
{
    return byte_offset < text.size() && text::is_white_space(text::decode_utf8(text, byte_offset).value);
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
    std::string upper = text::to_upper(text);
    std::string_view heading = upper;
    std::optional<std::size_t> after_prefix;
    for (std::string_view prefix : location_prefixes) {
        if (starts_with(heading, prefix) && white_space_at(heading, prefix.size())) {
            after_prefix = prefix.size();
            break;
        }
    }
    if (!after_prefix)
        return std::nullopt;
    std::size_t start = text::skip_white_space(heading, *after_prefix);
    if (start == heading.size())
        return std::nullopt;

    // The location is as short as it can be: it ends at the first separator after its first character.
    std::size_t end = heading.size();
    std::size_t i = start + text::decode_utf8(heading, start).byte_length;
    while (i < heading.size()) {
        text::CodePoint cp = text::decode_utf8(heading, i);
        if (!text::is_white_space(cp.value)) {
            i += cp.byte_length;
            continue;
        }
        std::size_t run_end = text::skip_white_space(heading, i);
        if (separator_end(heading, i, run_end)) {
            end = i;
            break;
        }
        i = run_end;
    }
    std::string_view location = text::trim(heading.substr(start, end - start));
    if (location.empty())
        return std::nullopt;
    return std::string(location);
}

std::optional<std::string> heading_time_of_day(std::string_view text)
{
    std::optional<std::size_t> last_piece_start;
    std::size_t i = 0;
    while (i < text.size()) {
        text::CodePoint cp = text::decode_utf8(text, i);
        if (!text::is_white_space(cp.value)) {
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
    std::string_view time = text::trim(text.substr(*last_piece_start));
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
