/*
 * Turns the positioned lines of a two-column commercial script into a spot document.
 * read_commercial_layout looks for the line that heads both columns, since its positions decide
 * which column each later cell belongs to, and then gathers the lines below into rows, using gaps
 * and printed times to see where a row starts. The lines above the headings supply the title.
 * build_spot drops empty rows, settles the spot's length and makes the document.
 */
#include "layout_patterns.h"

#include <quillane/formats/layout_reader.h>
#include <quillane/script/new_document.h>
#include <quillane/text/whitespace.h>

namespace quillane::formats {

namespace {

namespace lp = layout_patterns;

constexpr std::string_view en_dash = "\xE2\x80\x93";
constexpr double default_spot_length = 30;

// A line without cells is treated as one cell at the line's indent, so callers always get at least
// one.
std::vector<LayoutCell> cells_of(LayoutLine const& line)
{
    if (!line.cells.empty())
        return line.cells;
    return { LayoutCell { line.indent, line.text } };
}

}

// "VIDEO", "Visuals:", "SHOTS"…
bool lp::is_video_heading(std::string_view cell)
{
    std::string trimmed = text::trim(cell);
    std::string_view name = trimmed;
    if (name.ends_with(':'))
        name.remove_suffix(1);
    for (std::string_view word : { "VIDEO", "VISUAL", "VISUALS", "PICTURE", "IMAGE", "SHOT" }) {
        if (lp::equals_ignoring_case(name, word))
            return true;
        // Allows a plural "s": "Shots" is one character longer than "SHOT" and starts with it.
        if (name.size() == word.size() + 1 && lp::starts_with_ignoring_case(name, word) && (name.back() == 's' || name.back() == 'S'))
            return true;
    }
    return false;
}

bool lp::is_audio_heading(std::string_view cell)
{
    std::string trimmed = text::trim(cell);
    std::string_view name = trimmed;
    if (name.ends_with(':'))
        name.remove_suffix(1);
    if (lp::equals_ignoring_case(name, "AUDIO") || lp::equals_ignoring_case(name, "SOUND"))
        return true;
    // The remaining form is "VO/SFX", with or without spaces around the slash. "VO" alone isn't
    // taken as a heading.
    if (!lp::starts_with_ignoring_case(name, "VO"))
        return false;
    std::size_t at = 2;
    while (at < name.size() && lp::is_ascii_space(name[at]))
        ++at;
    if (at == name.size() || name[at] != '/')
        return false;
    ++at;
    while (at < name.size() && lp::is_ascii_space(name[at]))
        ++at;
    return lp::equals_ignoring_case(name.substr(at), "SFX");
}

namespace {

using lp::is_audio_heading;
using lp::is_video_heading;

bool is_time_heading(std::string_view cell)
{
    std::string trimmed = text::trim(cell);
    std::string_view name = trimmed;
    if (lp::equals_ignoring_case(name, "TIME") || lp::equals_ignoring_case(name, "TC") || lp::equals_ignoring_case(name, "TIMING"))
        return true;
    // Besides the words, a colon and two digits, such as ":30", may head a time column.
    return name.size() == 3 && name[0] == ':' && lp::is_ascii_digit(name[1]) && lp::is_ascii_digit(name[2]);
}

// Where the two columns start, taken from their heading cells. `time_column` is set when a time
// heading stands to the left of the video heading.
struct Header {
    double video_x = 0;
    double audio_x = 0;
    bool time_column = false;
};

std::optional<Header> header_of(LayoutLine const& line)
{
    std::optional<double> video;
    std::optional<double> audio;
    for (LayoutCell const& cell : cells_of(line)) {
        if (!video && is_video_heading(cell.text))
            video = cell.x;
        else if (!audio && is_audio_heading(cell.text))
            audio = cell.x;
    }
    // Both headings must be on the same line, so a line of script that merely has "Shot" in a cell
    // isn't mistaken for the header.
    if (!video || !audio)
        return std::nullopt;
    Header header { *video, *audio, false };
    // Needs a second pass, because a cell can be judged to lie left of the video column once that
    // column's position is known.
    for (LayoutCell const& cell : cells_of(line)) {
        if (cell.x < *video && is_time_heading(cell.text))
            header.time_column = true;
    }
    return header;
}

// One time as printed in a time column: "12", ":30", "0:30", "1:00:30", "0:".
struct TimeReading {
    double seconds = 0;
    std::size_t end = 0;
    int colons = 0;
    // Describes the last group after a number and a colon: true for "0:30", false for "12", ":30"
    // and "0:5".
    bool two_digit_seconds = false;
};

// Each further group multiplies what came before by 60: "1:00:30" goes from 1 to 60 to 3630
// seconds. At most two digits are read per group, so "123" gives 12 with `end` at 2, and the
// caller decides what the rest means.
std::optional<TimeReading> read_time(std::string_view text, std::size_t at)
{
    TimeReading time;
    if (at < text.size() && text[at] == ':') {
        ++at;
        ++time.colons;
    }
    std::size_t start = at;
    while (at < text.size() && at - start < 2 && lp::is_ascii_digit(text[at]))
        ++at;
    if (at == start)
        return std::nullopt;
    double value = std::stod(std::string(text.substr(start, at - start)));
    // Up to two more colon-separated groups of up to two digits (the last may be empty).
    for (int group = 0; group < 2 && at < text.size() && text[at] == ':'; ++group) {
        ++at;
        ++time.colons;
        std::size_t digits = at;
        while (at < text.size() && at - digits < 2 && lp::is_ascii_digit(text[at]))
            ++at;
        double part = at > digits ? std::stod(std::string(text.substr(digits, at - digits))) : 0;
        time.two_digit_seconds = at - digits == 2;
        value = value * 60 + part;
    }
    time.seconds = value;
    time.end = at;
    return time;
}

std::size_t skip_spaces(std::string_view text, std::size_t at)
{
    while (at < text.size() && lp::is_ascii_space(text[at]))
        ++at;
    return at;
}

// Returns the dash's length in bytes, 1 for a hyphen and 3 for an en dash in UTF-8, or 0 when
// there is none. `at` may equal the text's length but not pass it.
std::size_t dash_at(std::string_view text, std::size_t at)
{
    if (at < text.size() && text[at] == '-')
        return 1;
    if (text.substr(at).starts_with(en_dash))
        return en_dash.size();
    return 0;
}

// `to` is empty for a single time. `end` is the offset just after the last time read.
struct TimeRange {
    TimeReading from;
    std::optional<TimeReading> to;
    std::size_t end = 0;
};

std::optional<TimeRange> read_range(std::string_view text, std::size_t at)
{
    auto from = read_time(text, at);
    if (!from)
        return std::nullopt;
    TimeRange range { *from, std::nullopt, from->end };
    std::size_t dash_start = skip_spaces(text, from->end);
    if (std::size_t dash = dash_at(text, dash_start)) {
        // A dash without a time after it is left unread. "0:05 - wide" gives the single time 0:05
        // with `end` at 4, and timecode() then rejects the cell for the words that follow.
        if (auto to = read_time(text, skip_spaces(text, dash_start + dash))) {
            range.to = to;
            range.end = to->end;
        }
    }
    return range;
}

// A cell that is nothing but a time or a range, with an optional "s" or "sec".
std::optional<TimeRange> timecode(std::string_view cell)
{
    std::string trimmed = text::trim(cell);
    std::string_view text = trimmed;
    auto range = read_range(text, 0);
    if (!range)
        return std::nullopt;
    std::size_t at = skip_spaces(text, range->end);
    std::string_view rest = text.substr(at);
    if (rest.empty() || lp::equals_ignoring_case(rest, "s") || lp::equals_ignoring_case(rest, "sec"))
        return range;
    return std::nullopt;
}

// A single time has no length. "0:05-0:10" gives 5; a range that runs backwards, has no length or
// lasts 600 seconds or more gives nothing.
std::optional<double> seconds_of(TimeRange const& range)
{
    if (!range.to)
        return std::nullopt;
    double seconds = range.to->seconds - range.from.seconds;
    if (seconds > 0 && seconds < 600)
        return seconds;
    return std::nullopt;
}

bool is_strict_time(TimeReading const& time)
{
    return time.colons >= 1 && time.two_digit_seconds;
}

// "0:00-0:05 Open on the beach": the range and where the rest of the cell starts.
std::optional<std::pair<TimeRange, std::size_t>> leading_range(std::string_view cell)
{
    auto range = read_range(cell, 0);
    // Both times need a colon and two-digit seconds, so a description such as "3-4 people" isn't
    // read as a range. cell[0] can be read here because a range was found, which means the cell
    // isn't empty.
    if (!range || !range->to || !is_strict_time(range->from) || !is_strict_time(*range->to) || cell[0] == ':')
        return std::nullopt;
    std::size_t rest = skip_spaces(cell, range->end);
    // A space and some text must follow the range; a cell holding nothing but a range is
    // timecode()'s business.
    if (rest == range->end || rest == cell.size())
        return std::nullopt;
    return std::pair { *range, rest };
}

void append_text(std::string& text, std::string_view more, bool new_paragraph)
{
    if (more.empty())
        return;
    if (!text.empty()) {
        // A line that ends in a hyphen is joined without a space, so "slow-" and "motion" give
        // "slow-motion".
        if (new_paragraph)
            text += '\n';
        else if (!text.ends_with('-'))
            text += ' ';
    }
    text += more;
}

std::string joined(std::vector<std::string> const& texts)
{
    std::string out;
    for (std::string const& text : texts) {
        if (text.empty())
            continue;
        if (!out.empty())
            out += ' ';
        out += text;
    }
    return out;
}

bool begins_with_word(std::string_view text, std::string_view word)
{
    if (!lp::starts_with_ignoring_case(text, word))
        return false;
    if (text.size() == word.size())
        return true;
    char next = text[word.size()];
    // The word must end here: "Title: Beach" begins with "title", "Titled" doesn't.
    return !(lp::is_ascii_upper(next) || lp::is_ascii_lower(next) || lp::is_ascii_digit(next) || next == '_');
}

bool is_spot_fact(std::string_view text)
{
    for (std::string_view word : { "client", "product", "title", "length", "date", "agency", "job" }) {
        if (begins_with_word(text, word))
            return true;
    }
    return false;
}

// The first spot length a text names: "60s", "30 sec", "15-second", ":30". Nothing when the first
// it names lies outside 5 to 180 seconds.
std::optional<double> named_length(std::string_view text)
{
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Starts at the first digit of a number and never inside it, so the tail of a number too
        // long to count isn't tried by itself.
        if (lp::is_ascii_digit(text[at]) && (at == 0 || !lp::is_ascii_digit(text[at - 1]))) {
            std::size_t end = at;
            while (end < text.size() && lp::is_ascii_digit(text[end]))
                ++end;
            if (end - at <= 3) {
                std::size_t unit = skip_spaces(text, end);
                std::string_view rest = text.substr(unit);
                // A bare "s" must stand alone: "60s" counts, "30 shots" doesn't.
                bool word_end_s = lp::starts_with_ignoring_case(rest, "s")
                    && (rest.size() == 1
                        || !(lp::is_ascii_upper(rest[1]) || lp::is_ascii_lower(rest[1]) || lp::is_ascii_digit(rest[1])
                            || rest[1] == '_'));
                if (word_end_s || lp::starts_with_ignoring_case(rest, "sec") || lp::starts_with_ignoring_case(rest, "-second")) {
                    double value = std::stod(std::string(text.substr(at, end - at)));
                    return value >= 5 && value <= 180 ? std::optional(value) : std::nullopt;
                }
            }
        }
        // Also reached from "0:30": the "0" has no unit after it, so the scan moves on to the
        // colon and reads 30.
        if (text[at] == ':' && at + 2 < text.size() && lp::is_ascii_digit(text[at + 1]) && lp::is_ascii_digit(text[at + 2])) {
            double value = std::stod(std::string(text.substr(at + 1, 2)));
            return value >= 5 && value <= 180 ? std::optional(value) : std::nullopt;
        }
    }
    return std::nullopt;
}

}

std::optional<double> lp::time_range_seconds(std::string_view cell)
{
    auto range = timecode(cell);
    return range ? seconds_of(*range) : std::nullopt;
}

script::DocumentPtr build_spot(std::vector<SpotRow> const& rows, std::string_view title, std::string_view file_name,
    script::IdMaker& ids)
{
    script::Blocks blocks;
    for (SpotRow const& row : rows) {
        std::string video = text::trim(row.video);
        std::string audio = text::trim(row.audio);
        // A row with a time but no words is dropped as well.
        if (video.empty() && audio.empty())
            continue;
        blocks.push_back(script::new_av_row(ids, std::move(video), std::move(audio), row.seconds));
    }
    // The title is asked first, then the file name, and 30 seconds is the fallback. Title "Beach"
    // with file name "beach_15s.pdf" gives 15.
    double length = default_spot_length;
    if (auto named = named_length(title))
        length = *named;
    else if (auto from_name = named_length(file_name))
        length = *from_name;
    std::string title_text = text::trim(title);
    if (title_text.empty())
        title_text = "Untitled spot";
    return script::new_spot_document(ids, script::spot_of_length(length),
        blocks.empty() ? std::nullopt : std::optional(std::move(blocks)), std::move(title_text));
}

std::optional<script::DocumentPtr> read_commercial_layout(std::span<LayoutLine const> input, std::string_view file_name,
    script::IdMaker& ids)
{
    // Works on a copy of the input. Everything after this, header_index included, counts positions
    // in the reduced list.
    LayoutLines lines = drop_running_lines(LayoutLines(input.begin(), input.end()));
    std::optional<Header> header;
    std::size_t header_index = 0;
    for (; header_index < lines.size(); ++header_index) {
        header = header_of(lines[header_index]);
        if (header)
            break;
    }
    // Audio must stand to the right of video, since the split below takes everything left of it as
    // video. Otherwise nothing is returned.
    if (!header || header->audio_x <= header->video_x)
        return std::nullopt;
    // Leaves some slack for cells that start a little left of their heading: with audio_x at 4.0
    // the split is 3.85, so a cell at 3.9 still counts as audio.
    double split = header->audio_x - 0.15;

    std::vector<SpotRow> rows;
    for (std::size_t i = header_index + 1; i < lines.size(); ++i) {
        LayoutLine const& line = lines[i];
        // Headings repeated further down are skipped, so they don't end up as text in a row.
        if (header_of(line))
            continue;
        std::vector<std::string> video;
        // Runs in step with `video`: the two must always be erased at the same index.
        std::vector<double> video_x;
        std::vector<std::string> audio;
        for (LayoutCell const& cell : cells_of(line)) {
            if (cell.x < split) {
                video.push_back(text::trim(cell.text));
                video_x.push_back(cell.x);
            } else {
                audio.push_back(text::trim(cell.text));
            }
        }

        std::optional<TimeRange> time;
        bool timecode_cell = false;
        bool leading = false;
        for (std::size_t v = 0; v < video.size(); ++v) {
            // When there is a time column, cells in the video column itself aren't tried as times.
            if (header->time_column && video_x[v] >= header->video_x - 0.1)
                continue;
            auto code = timecode(video[v]);
            if (!code)
                continue;
            bool dashed = code->to.has_value();
            // Without a time column, a lone single time such as "12" beside audio stays as video
            // text. A range, a second video cell or an empty audio side makes it a time.
            if (header->time_column || video.size() > 1 || audio.empty() || dashed) {
                time = code;
                timecode_cell = true;
                video.erase(video.begin() + static_cast<std::ptrdiff_t>(v));
                video_x.erase(video_x.begin() + static_cast<std::ptrdiff_t>(v));
            }
            // The first cell that reads as a time settles the matter, whether or not it was taken.
            break;
        }
        // Tried when no cell was a time by itself: "0:00-0:05 Open on the beach" gives the range
        // and leaves "Open on the beach" as the text.
        if (!timecode_cell && !video.empty()) {
            if (auto range = leading_range(video.front())) {
                time = range->first;
                leading = true;
                video.front() = video.front().substr(range->second);
            }
        }

        bool has_video = !video.empty();
        bool starts_row = rows.empty() || line.gap_before || timecode_cell || leading;
        // A line with audio alone doesn't open a new row here, even after a gap; it continues the
        // row above.
        bool new_row = starts_row && (has_video || timecode_cell);
        if (new_row) {
            rows.push_back(SpotRow {});
            if (time)
                rows.back().seconds = seconds_of(*time);
        }
        // Covers audio that comes before any video: it still needs a row to go into.
        if (rows.empty())
            rows.push_back(SpotRow {});
        // A gap that doesn't start a new row becomes a paragraph break inside the current one.
        bool paragraph = line.gap_before && !new_row;
        append_text(rows.back().video, joined(video), paragraph);
        append_text(rows.back().audio, joined(audio), paragraph);
    }

    std::string title;
    std::optional<std::string> first;
    for (std::size_t i = 0; i < header_index; ++i) {
        std::string_view text = lines[i].text;
        // Lines such as "Client: ..." or "Length: ..." state facts about the spot and aren't
        // candidates for the title.
        if (is_spot_fact(text::trim(text)))
            continue;
        // The first centred line wins at once; failing that, the first line that isn't a fact is
        // used.
        if (lines[i].centered) {
            title = text;
            first.reset();
            break;
        }
        if (!first)
            first = std::string(text);
    }
    if (title.empty() && first)
        title = *first;
    return build_spot(rows, title, file_name, ids);
}

}
