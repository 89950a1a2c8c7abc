/*
 * Estimates how long a script's AvRow blocks run and adds them up in document order. A row's own
 * seconds win; otherwise its audio text is split into lines, and sound cues, speaker labels and
 * parenthesised parts are left out of the word count that row_seconds turns into time. Character
 * tests are ASCII only, apart from the typographic apostrophe.
 */
#include "characters.h"

#include <quillane/layout/running_time.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace quillane::layout {

namespace {

bool is_ascii_upper(char c)
{
    return c >= 'A' && c <= 'Z';
}

bool is_ascii_digit(char c)
{
    return c >= '0' && c <= '9';
}

bool is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

char upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

constexpr std::string_view typographic_apostrophe = "\u2019";

bool starts_with_at(std::string_view text, std::size_t at, std::string_view prefix)
{
    return text.substr(at, prefix.size()) == prefix;
}

// A cue such as "SFX:" or "music :" marks a line that nobody speaks.
bool is_sound_line(std::string_view line)
{
    static constexpr std::array<std::string_view, 12> cues { "SFX", "MUSIC", "MUSIC OUT", "SOUND", "AMBIENCE",
        "NAT SOUND", "SUPER", "GFX", "TITLE", "LOGO", "BEAT", "PAUSE" };
    for (auto cue : cues) {
        if (line.size() < cue.size())
            continue;
        bool same = true;
        for (std::size_t i = 0; i < cue.size() && same; ++i)
            same = upper(line[i]) == cue[i];
        if (!same)
            continue;
        std::size_t at = cue.size();
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
            ++at;
        // "MUSIC OUT:" fails for the cue MUSIC, as an O follows instead of the colon, and matches
        // at the next cue. A spoken line such as "Beat it" has no colon and is no cue.
        if (at < line.size() && line[at] == ':')
            return true;
    }
    return false;
}

// "ANNCR (V.O.): " and the like; the length of the label, or 0 when the line has none.
std::size_t speaker_label_length(std::string_view line)
{
    if (line.empty() || !is_ascii_upper(line[0]))
        return 0;
    std::size_t at = 1;
    while (at < line.size()) {
        char c = line[at];
        if (is_ascii_upper(c) || is_ascii_digit(c) || c == ' ' || c == '.' || c == '\'' || c == '-')
            ++at;
        else if (starts_with_at(line, at, typographic_apostrophe))
            at += typographic_apostrophe.size();
        else
            break;
    }
    // In "ANNCR (V.O.): Hello" the loop stops at index 6, the parenthesis moves on to the colon at
    // 12, and the blank after it brings the result to 14.
    if (at < line.size() && line[at] == '(') {
        std::size_t close = line.find(')', at);
        if (close == std::string_view::npos)
            return 0;
        at = close + 1;
    }
    if (at >= line.size() || line[at] != ':')
        return 0;
    ++at;
    while (at < line.size() && is_blank(line[at]))
        ++at;
    return at;
}

int count_words(std::string_view line)
{
    int words = 0;
    bool in_word = false;
    for (std::size_t at = 0; at < line.size();) {
        char c = line[at];
        std::size_t length = 1;
        bool word_char = is_ascii_upper(c) || (c >= 'a' && c <= 'z') || is_ascii_digit(c) || c == '\'';
        if (!word_char && starts_with_at(line, at, typographic_apostrophe)) {
            word_char = true;
            // The apostrophe takes several bytes and must be passed whole, or its later bytes
            // would split "don’t" into two words.
            length = typographic_apostrophe.size();
        }
        // Parenthesised parts are not spoken.
        if (c == '(') {
            // An unclosed parenthesis is passed like punctuation, so what follows it on the line
            // counts as spoken.
            std::size_t close = line.find(')', at);
            if (close != std::string_view::npos) {
                at = close + 1;
                continue;
            }
        }
        if (word_char && !in_word)
            ++words;
        in_word = word_char;
        at += length;
    }
    return words;
}

}

int spoken_words(std::string_view audio)
{
    int words = 0;
    std::size_t start = 0;
    while (start <= audio.size()) {
        std::size_t end = audio.find('\n', start);
        if (end == std::string_view::npos)
            end = audio.size();
        std::string_view line = trim_blanks(audio.substr(start, end - start));
        // The label's length never exceeds the line's, so substr can't throw, and a line that
        // holds only a label adds no words.
        if (!line.empty() && !is_sound_line(line))
            words += count_words(line.substr(speaker_label_length(line)));
        start = end + 1;
    }
    return words;
}

double row_seconds(script::Block const& row)
{
    if (row.seconds)
        return *row.seconds;
    int words = spoken_words(row.audio.value_or(""));
    // Two and a half words a second: ceil(words / 2.5) in whole numbers.
    int seconds = (2 * words + 4) / 5;
    // 11 words give 26 / 5 = 5 seconds; a row without words gives 0 and is raised to 2. A row with
    // its own seconds has returned already and may be shorter.
    return std::max(2, seconds);
}

Timing timing(script::Document const& document)
{
    Timing result;
    for (auto const& block : document.blocks) {
        if (block->type != script::BlockType::AvRow)
            continue;
        double seconds = row_seconds(*block);
        // The total before this row is added is its start, so rows of 4 and 6 seconds start at 0
        // and 4.
        result.rows.push_back({ block, result.total, seconds });
        result.total += seconds;
    }
    return result;
}

std::string time_text(double seconds)
{
    // Rounds half up, so 59.5 becomes 1:00. Minutes aren't turned into hours and a zero minute is
    // left out: 3725 gives 62:05 and 5 gives :05.
    auto whole = static_cast<long long>(std::floor(seconds + 0.5));
    if (whole < 0)
        whole = 0;
    long long minutes = whole / 60;
    long long rest = whole % 60;
    std::string two_digits = (rest < 10 ? "0" : "") + std::to_string(rest);
    return (minutes == 0 ? std::string() : std::to_string(minutes)) + ":" + two_digits;
}

}
