/*
 * Turns a script into timed captions and prints them as SubRip text. captions walks the blocks in
 * order, remembers who is speaking and hands each speech to a CaptionWriter, which breaks it into
 * lines, groups them in pairs and moves a running clock forward. Audio rows with a set length
 * divide it among their speeches; other speech is timed by its number of characters. caption_start
 * reads a clock time into seconds, the unit the writer works in, and subrip prints the finished
 * list.
 */
#include <quillane/post/adr.h>
#include <quillane/post/captions.h>
#include <quillane/text/code_point.h>
#include <quillane/text/utf16.h>
#include <quillane/text/whitespace.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace quillane::post {

namespace {

// Apart from this reading rate, the values are seconds. `gap` is taken off the end of a caption's
// time. `least_shown` matters only for audio rows with a set length, since elsewhere `shortest`
// less `gap` already leaves 0.95.
constexpr double characters_a_second = 17;
constexpr double gap = 0.25;
constexpr double shortest = 1.2;
constexpr double longest = 7;
constexpr double least_shown = 0.5;

struct Speech {
    std::string speaker;
    std::string words;
};

bool is_capital(char c)
{
    return c >= 'A' && c <= 'Z';
}

bool is_name_character(char c)
{
    return is_capital(c) || (c >= '0' && c <= '9') || c == ' ' || c == '.' || c == '\'' || c == '-';
}

// "ANNA (V.O.): Words." gives ANNA and the words: a capital and 1 to 30 capitals, digits, blanks,
// periods, apostrophes or hyphens, an optional parenthesised note, a colon. Sound, music and titles
// are no speakers.
std::optional<Speech> audio_speech(std::string_view line)
{
    if (line.empty() || !is_capital(line[0]))
        return std::nullopt;
    std::size_t at = 1;
    // Stops after 31 characters, so a longer name never reaches its colon and is refused below.
    // Blanks count as part of the name: in "ANNA (V.O.):" it runs up to the parenthesis and is
    // trimmed later.
    while (at < line.size() && at <= 30 && is_name_character(line[at]))
        ++at;
    if (at < 2)
        return std::nullopt;
    std::string_view name = line.substr(0, at);
    std::size_t rest = at;
    while (rest < line.size() && line[rest] == ' ')
        ++rest;
    if (rest < line.size() && line[rest] == '(') {
        std::size_t close = line.find(')', rest);
        if (close == std::string_view::npos)
            return std::nullopt;
        rest = close + 1;
        while (rest < line.size() && line[rest] == ' ')
            ++rest;
    }
    if (rest >= line.size() || line[rest] != ':')
        return std::nullopt;
    std::string speaker = text::trim(name);
    static constexpr std::array<std::string_view, 7> not_speakers { "SFX", "MUSIC", "SOUND", "FX", "SUPER", "GFX", "TITLE" };
    if (std::find(not_speakers.begin(), not_speakers.end(), speaker) != not_speakers.end())
        return std::nullopt;
    return Speech { std::move(speaker), std::string(line.substr(rest + 1)) };
}

std::vector<Speech> audio_speeches(std::string_view audio)
{
    std::vector<Speech> out;
    std::size_t start = 0;
    // The last line may lack a newline; `start` then moves past the end of the text, which ends
    // the loop.
    while (start <= audio.size()) {
        std::size_t end = audio.find('\n', start);
        if (end == std::string_view::npos)
            end = audio.size();
        std::string_view line = audio.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (auto speech = audio_speech(text::trim(line)))
            out.push_back(std::move(*speech));
        start = end + 1;
    }
    return out;
}

// Whole words into lines of at most `width` characters; a longer word stands alone.
std::vector<std::string> break_lines(std::string_view words, std::size_t width)
{
    // Splits at each blank, so runs of white space have to be collapsed first, as speak does.
    std::vector<std::string> lines;
    std::string line;
    std::size_t line_length = 0;
    std::size_t at = 0;
    while (at < words.size()) {
        std::size_t end = words.find(' ', at);
        if (end == std::string_view::npos)
            end = words.size();
        std::string_view word = words.substr(at, end - at);
        std::size_t length = text::utf16_length(word);
        // Lengths are in UTF-16 units and include the blank: at width 42, a line of 36 takes a
        // word of 5 but not one of 6.
        if (!line.empty() && line_length + 1 + length <= width) {
            line += ' ';
            line += word;
            line_length += 1 + length;
        } else {
            if (!line.empty())
                lines.push_back(std::move(line));
            line = std::string(word);
            line_length = length;
        }
        at = end + 1;
    }
    if (!line.empty())
        lines.push_back(std::move(line));
    return lines;
}

// Carries the clock, the last speaker and the captions from one speech to the next. Speeches must
// be given in script order, since a caption starts where the clock stands. take comes last,
// because it moves the list out.
class CaptionWriter {
public:
    CaptionWriter(CaptionOptions const& options)
        : m_options(options)
        , m_clock(options.start)
    {
    }

    double clock() const { return m_clock; }
    void set_clock(double seconds) { m_clock = seconds; }

    // Splits one speech into captions of one or two lines and moves the clock past them. With
    // `share`, the speech gets that many seconds, divided evenly among its captions; without it,
    // each caption is timed by its own length. Blank words change nothing, not even the last
    // speaker.
    void speak(std::string const& speaker, std::string_view words, std::optional<double> share)
    {
        std::string said = text::trim(text::collapse_white_space(words));
        if (said.empty())
            return;
        // The name goes in front only when the speaker changes. It is added before the lines are
        // broken, so it counts towards both line width and reading time.
        if (m_options.name_speakers && !speaker.empty() && speaker != m_last_speaker)
            said = speaker + ": " + said;
        auto lines = break_lines(said, static_cast<std::size_t>(m_options.line_length));
        // Rounds up: five lines make three captions, the last with a single line.
        std::size_t const count = (lines.size() + 1) / 2;
        for (std::size_t i = 0; i < lines.size(); i += 2) {
            Caption caption;
            caption.index = m_captions.size() + 1;
            caption.lines.push_back(std::move(lines[i]));
            if (i + 1 < lines.size())
                caption.lines.push_back(std::move(lines[i + 1]));
            double length = 0;
            if (share) {
                length = *share / static_cast<double>(count);
            } else {
                std::size_t characters = text::utf16_length(caption.lines[0])
                    + (caption.lines.size() > 1 ? 1 + text::utf16_length(caption.lines[1]) : 0);
                // 34 characters take 2 seconds and are shown for 1.75; 10 characters would take
                // 0.59 and are raised to 1.2.
                length = std::clamp(static_cast<double>(characters) / characters_a_second, shortest, longest);
            }
            caption.start = m_clock;
            caption.end = m_clock + std::max(least_shown, length - gap);
            m_clock += length;
            m_captions.push_back(std::move(caption));
        }
        m_last_speaker = speaker;
    }

    std::vector<Caption> take() { return std::move(m_captions); }

private:
    CaptionOptions m_options;
    double m_clock = 0;
    std::string m_last_speaker;
    std::vector<Caption> m_captions;
};

}

std::vector<Caption> captions(script::Document const& document, CaptionOptions const& given)
{
    CaptionOptions options = given;
    // Whatever is asked for, the writer sees only 32, 37 or 42, so its cast to std::size_t never
    // meets a negative width.
    if (options.line_length != 32 && options.line_length != 37)
        options.line_length = 42;
    if (!std::isfinite(options.start) || options.start < 0)
        options.start = 0;
    CaptionWriter writer(options);
    // A speaker lasts through dialogue, lyrics and parentheticals, and is dropped at an audio row
    // or another kind of block. Dialogue without a speaker is captioned with no name, while a
    // lyric without one is skipped.
    std::optional<std::string> current;
    using script::BlockType;
    for (auto const& block : document.blocks) {
        switch (block->type) {
        case BlockType::Character:
            current = speaker_name(block->text);
            break;
        case BlockType::Dialogue:
            writer.speak(current.value_or(""), block->text, std::nullopt);
            break;
        case BlockType::Lyric:
            if (current)
                writer.speak(*current, block->text, std::nullopt);
            break;
        case BlockType::Parenthetical:
            break;
        case BlockType::AvRow: {
            current.reset();
            auto speeches = audio_speeches(block->audio.value_or(""));
            double const row_start = writer.clock();
            std::optional<double> seconds;
            if (block->seconds && std::isfinite(*block->seconds) && *block->seconds > 0)
                seconds = *block->seconds;
            // A row of 10 seconds with two speeches gives each of them 5.
            for (auto const& speech : speeches)
                writer.speak(speech.speaker, speech.words,
                    seconds ? std::optional<double>(*seconds / static_cast<double>(speeches.size())) : std::nullopt);
            // The row takes up its full length even when its speeches are blank or it has none, so
            // the next block starts at the right time.
            if (seconds)
                writer.set_clock(row_start + *seconds);
            break;
        }
        default:
            current.reset();
        }
    }
    return writer.take();
}

std::optional<double> caption_start(std::string_view value)
{
    std::string trimmed = text::trim(value);
    std::string_view t = trimmed;
    auto colon = t.find(':');
    // Accepts H:MM:SS or HH:MM:SS. The length test must come before t[colon + 3], which could
    // otherwise lie past the end of a short value.
    if (colon == std::string_view::npos || colon == 0 || colon > 2 || t.size() != colon + 6 || t[colon + 3] != ':')
        return std::nullopt;
    int parts[3] = { 0, 0, 0 };
    std::string_view fields[3] = { t.substr(0, colon), t.substr(colon + 1, 2), t.substr(colon + 4, 2) };
    for (int i = 0; i < 3; ++i)
        for (char c : fields[i]) {
            if (c < '0' || c > '9')
                return std::nullopt;
            parts[i] = parts[i] * 10 + (c - '0');
        }
    if (parts[1] >= 60 || parts[2] >= 60)
        return std::nullopt;
    // "1:02:03" gives 3600 + 120 + 3 = 3723.
    return parts[0] * 3600.0 + parts[1] * 60.0 + parts[2];
}

std::string subrip_time(double seconds)
{
    if (!std::isfinite(seconds) || seconds < 0)
        seconds = 0;
    // Round once to whole milliseconds so that 999.6 ms carries into the next second.
    auto total = static_cast<long long>(std::llround(seconds * 1000));
    auto two = [](long long v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    long long ms = total % 1000;
    std::string millis = std::to_string(ms);
    millis.insert(0, 3 - millis.size(), '0');
    long long whole = total / 1000;
    // 3661.5 seconds gives 01:01:01,500. Hours do not wrap and simply grow to three digits from
    // 100 on.
    return two(whole / 3600) + ":" + two(whole / 60 % 60) + ":" + two(whole % 60) + "," + millis;
}

std::string subrip(std::vector<Caption> const& list)
{
    std::string out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto const& caption = list[i];
        // Each caption already ends its last line, so this extra break makes the blank line that
        // SubRip has between entries.
        if (i)
            out += "\r\n";
        out += std::to_string(caption.index) + "\r\n" + subrip_time(caption.start) + " --> " + subrip_time(caption.end) + "\r\n";
        for (std::size_t l = 0; l < caption.lines.size(); ++l)
            out += (l ? "\r\n" : "") + caption.lines[l];
        out += "\r\n";
    }
    return out;
}

}
