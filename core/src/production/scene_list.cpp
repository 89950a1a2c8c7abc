/*
 * Turns a script's blocks into a flat list of scene entries, in block order. Prose gives no scenes
 * and the Av format gives one entry per row. Other formats open an entry at each scene heading and
 * add the character cues that follow to the latest entry, falling back to Av rows if no heading
 * was found. The remaining functions work from that result or from the blocks directly: they label
 * a scene, map each block to the start of its scene, and write the list as JSON.
 */
#include <quillane/layout/running_time.h>
#include <quillane/production/scene_list.h>
#include <quillane/script/scene_heading.h>
#include <quillane/script/script_format.h>
#include <quillane/text/character_class.h>
#include <quillane/text/code_point.h>
#include <quillane/text/letter_case.h>
#include <quillane/text/utf16.h>
#include <quillane/text/white_space_runs.h>
#include <quillane/text/whitespace.h>

#include <algorithm>
#include <unordered_map>

namespace quillane::production {

namespace {

using script::BlockType;

// Keeps names in order of first appearance and ignores empty ones. The search is linear over the
// names gathered so far.
void add_once(std::vector<std::string>& names, std::string name)
{
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
        names.push_back(std::move(name));
}

bool is_capital(char32_t value)
{
    return text::is_upper_case_letter(value);
}

// "ANNCR (V.O.): Buy now." gives ANNCR: a capital, then capitals, digits, blanks, periods,
// apostrophes or hyphens, an optional parenthesised part, then a colon.
std::optional<std::string> speaker_of(std::string_view line)
{
    std::size_t at = text::skip_white_space(line, 0);
    if (at == line.size() || !is_capital(text::decode_utf8(line, at).value))
        return std::nullopt;
    // The name may run over blanks, so name_end can include trailing ones, which are trimmed
    // further down. For "ANNCR (V.O.): Buy now." it stops at byte 6, the opening parenthesis.
    std::size_t name_end = at;
    while (name_end < line.size()) {
        text::CodePoint point = text::decode_utf8(line, name_end);
        char32_t c = point.value;
        if (!(is_capital(c) || text::is_digit(c) || c == U' ' || c == U'.' || c == U'\'' || c == U'\u2019' || c == U'-'))
            break;
        name_end += point.byte_length;
    }
    std::size_t rest = name_end;
    // In the same example the closing parenthesis is at byte 11, so rest becomes 12, where the
    // colon is. A parenthesis that is not closed on this line means there is no speaker.
    if (rest < line.size() && line[rest] == '(') {
        std::size_t close = line.find(')', rest);
        if (close == std::string_view::npos)
            return std::nullopt;
        rest = close + 1;
    }
    // The colon must come straight after the name or the closing parenthesis. "BOB :" still
    // passes, because the blank is taken as part of the name.
    if (rest >= line.size() || line[rest] != ':')
        return std::nullopt;
    std::string name = text::trim(line.substr(at, name_end - at));
    static constexpr std::string_view not_speakers[] { "SFX", "MUSIC", "MUSIC OUT", "SOUND", "AMBIENCE", "NAT SOUND",
        "SUPER", "GFX", "TITLE", "LOGO", "BEAT", "PAUSE", "VO", "V.O." };
    // The whole trimmed name is compared, so a label is refused only when it equals an entry
    // exactly.
    if (name.empty() || std::find(std::begin(not_speakers), std::end(not_speakers), name) != std::end(not_speakers))
        return std::nullopt;
    return name;
}

std::vector<std::string> audio_speakers(std::string_view audio)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    // Using <= lets an empty text or a final line break yield one empty line, which has no
    // speaker. After the last line, start is one past the size and the loop ends.
    while (start <= audio.size()) {
        std::size_t end = audio.find('\n', start);
        if (end == std::string_view::npos)
            end = audio.size();
        if (auto name = speaker_of(audio.substr(start, end - start)))
            add_once(names, std::move(*name));
        start = end + 1;
    }
    return names;
}

std::size_t page_of(layout::Pagination const& pages, std::size_t block_index)
{
    // Stored pages count from zero and the result from one. A block without a known page is put on
    // page 1.
    if (block_index < pages.block_page.size() && pages.block_page[block_index])
        return *pages.block_page[block_index] + 1;
    return 1;
}

std::string cut_with_dots(std::string const& text, std::size_t keep, std::size_t limit)
{
    // Lengths are in UTF-16 units. With keep 57 and limit 60, a text of 60 units stays whole,
    // while one of 61 is cut to 57 plus three dots, which is 60 again.
    if (text::utf16_length(text) <= limit)
        return text;
    return std::string(text::cut_utf16(text, keep)) + "...";
}

SceneList shot_rows_as_scenes(script::Document const& document, layout::Pagination const& pages)
{
    SceneList out;
    for (std::size_t i = 0; i < document.blocks.size(); ++i) {
        auto const& row = *document.blocks[i];
        if (row.type != BlockType::AvRow)
            continue;
        SceneEntry entry;
        entry.id = row.id;
        entry.block_index = i;
        // The number counts the rows taken so far, not blocks, so other blocks in between leave no
        // gaps.
        entry.number = std::to_string(out.size() + 1);
        std::string text = text::trim(text::collapse_white_space(row.text));
        entry.heading = "SHOT " + *entry.number + (text.empty() ? "" : ": " + cut_with_dots(text, 57, 60));
        // The setting is looked for in the row's own text, upper-cased first, since a row has no
        // separate heading.
        entry.setting = std::string(script::setting_name(script::heading_setting(text::to_upper(row.text))));
        entry.page = page_of(pages, i);
        entry.eighths = 0;
        entry.speaking = audio_speakers(row.audio.value_or(""));
        entry.omitted = row.omitted.value_or(false);
        entry.seconds = layout::row_seconds(row);
        out.push_back(std::move(entry));
    }
    return out;
}

SceneList commercial_rows(script::Document const& document)
{
    SceneList out;
    for (std::size_t i = 0; i < document.blocks.size(); ++i) {
        auto const& row = *document.blocks[i];
        if (row.type != BlockType::AvRow)
            continue;
        SceneEntry entry;
        entry.id = row.id;
        entry.block_index = i;
        entry.number = std::to_string(out.size() + 1);
        // If there is no line break, find gives npos and substr takes the whole text.
        std::string_view first_line = std::string_view(row.text).substr(0, row.text.find('\n'));
        entry.heading = first_line.empty() ? "Shot " + *entry.number : std::string(text::cut_utf16(first_line, 48));
        entry.setting = "UNKNOWN";
        // Here the row's running time goes into the time field as text, and seconds is left unset;
        // shot_rows_as_scenes does the reverse.
        entry.time = layout::time_text(layout::row_seconds(row));
        entry.omitted = row.omitted.value_or(false);
        out.push_back(std::move(entry));
    }
    return out;
}

}

SceneList scene_list(script::Document const& document, layout::Pagination const& pages)
{
    auto kind = script::script_format(document.format).kind;
    if (kind == script::FormatKind::Prose)
        return {};
    if (kind == script::FormatKind::Av)
        return commercial_rows(document);

    // Lengths are keyed by the block index of the heading, which lets the loop below look them up
    // with i. A heading without a length counts as one eighth.
    std::unordered_map<std::size_t, int> eighths;
    for (auto const& length : pages.scene_eighths)
        eighths[length.heading_index] = length.eighths;
    SceneList out;
    for (std::size_t i = 0; i < document.blocks.size(); ++i) {
        auto const& block = *document.blocks[i];
        if (block.type == BlockType::SceneHeading) {
            auto reading = script::parse_heading(block.text);
            SceneEntry entry;
            entry.id = block.id;
            entry.block_index = i;
            entry.number = block.scene_number;
            entry.heading = text::to_upper(block.text);
            entry.setting = std::string(script::setting_name(reading.setting));
            entry.location = reading.location;
            entry.time = reading.time_of_day;
            entry.page = page_of(pages, i);
            auto length = eighths.find(i);
            entry.eighths = length != eighths.end() ? length->second : 1;
            entry.omitted = block.omitted.value_or(false);
            out.push_back(std::move(entry));
        } else if (block.type == BlockType::Character && !out.empty()) {
            // Upper-casing before the comparison makes "Anna" and "ANNA" one speaker. Cues before
            // the first heading belong to no scene and are left out.
            add_once(out.back().speaking, text::to_upper(text::trim(block.text)));
        }
    }
    // A script in another format may still consist of Av rows, so these stand in as scenes when
    // there is no heading.
    if (out.empty())
        return shot_rows_as_scenes(document, pages);
    return out;
}

std::string scene_label_number(SceneList const& scenes, std::size_t position)
{
    // An empty number is treated like a missing one: position 4 then gives "5". The position must
    // be within the list.
    auto const& number = scenes[position].number;
    return number && !number->empty() ? *number : std::to_string(position + 1);
}

// Gives, for each block, the index of the heading or Av row it falls under. Blocks of the types
// action, heading, dialogue, heading give none, 1, 1, 3.
std::vector<std::optional<std::size_t>> scene_starts(script::Blocks const& blocks)
{
    std::vector<std::optional<std::size_t>> out(blocks.size());
    std::optional<std::size_t> current;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (blocks[i]->type == BlockType::SceneHeading || blocks[i]->type == BlockType::AvRow)
            current = i;
        // Stored after current is updated, so a starting block maps to itself. The scene
        // fingerprint relies on this to include its first block.
        out[i] = current;
    }
    return out;
}

text::OrderedJson scene_list_json(SceneList const& scenes)
{
    text::OrderedJson out = text::OrderedJson::array();
    for (auto const& scene : scenes) {
        text::OrderedJson entry = { { "id", scene.id } };
        // Optional members are written only when set, so a reader has to test for the key instead
        // of expecting null.
        if (scene.number)
            entry["number"] = *scene.number;
        entry["heading"] = scene.heading;
        entry["setting"] = scene.setting;
        if (scene.location)
            entry["location"] = *scene.location;
        if (scene.time)
            entry["time"] = *scene.time;
        entry["page"] = scene.page;
        entry["eighths"] = scene.eighths;
        entry["speaking"] = scene.speaking;
        entry["omitted"] = scene.omitted;
        if (scene.seconds)
            entry["seconds"] = *scene.seconds;
        out.push_back(std::move(entry));
    }
    return out;
}

}
