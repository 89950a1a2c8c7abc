/*
 * Manages the cues for dialogue to be recorded again, stored as JSON objects in the production's
 * "adr" array. script_characters and adr_speeches read names and speeches from the script.
 * add_adr_cue fills in a cue's defaults, gets a number from next_adr_number if none was given, and
 * returns either the new production record or a refusal. adr_in_order sorts the stored cues, and
 * adr_csv prints them in that order. The production passed in is never changed.
 */
#include <quillane/post/adr.h>
#include <quillane/post/labels.h>
#include <quillane/post/messages.h>
#include <quillane/post/timecode_order.h>
#include <quillane/production/record_updates.h>
#include <quillane/script/speeches.h>
#include <quillane/text/collation.h>
#include <quillane/text/csv.h>
#include <quillane/text/letter_case.h>
#include <quillane/text/utf16.h>
#include <quillane/text/whitespace.h>

#include <algorithm>
#include <unordered_set>

namespace quillane::post {

namespace {

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// Negative, zero or positive as `a` sorts before, with or after `b`, runs of digits by their value.
int compare_numbers(std::string_view a, std::string_view b)
{
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (is_digit(a[i]) && is_digit(b[j])) {
            std::size_t i_end = i, j_end = j;
            while (i_end < a.size() && is_digit(a[i_end]))
                ++i_end;
            while (j_end < b.size() && is_digit(b[j_end]))
                ++j_end;
            std::string_view x = a.substr(i, i_end - i), y = b.substr(j, j_end - j);
            // Leading zeros go, down to one digit, so 007 and 7 compare equal. The rest is ordered
            // by length and then by digits, which cannot overflow: 9 is shorter than 10, so "ANN
            // 9" sorts before "ANN 10".
            while (x.size() > 1 && x.front() == '0')
                x.remove_prefix(1);
            while (y.size() > 1 && y.front() == '0')
                y.remove_prefix(1);
            if (x.size() != y.size())
                return x.size() < y.size() ? -1 : 1;
            if (int c = x.compare(y))
                return c;
            i = i_end;
            j = j_end;
        } else {
            // Compared as unsigned so that bytes above 0x7F sort after ASCII even where char is
            // signed.
            if (a[i] != b[j])
                return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]) ? -1 : 1;
            ++i;
            ++j;
        }
    }
    // At least one text has run out here, and the one with something left sorts after: "12" comes
    // before "12A".
    return (a.size() - i) == (b.size() - j) ? 0 : (a.size() - i < b.size() - j ? -1 : 1);
}

}

// Cuts out each parenthesised note, so "Anna (V.O.) (CONT'D)" gives "ANNA". Only the ends are
// trimmed: a note in the middle leaves the blanks on both its sides.
std::string speaker_name(std::string_view cue_text)
{
    std::string out;
    std::size_t at = 0;
    while (at < cue_text.size()) {
        std::size_t open = cue_text.find('(', at);
        std::size_t close = open == std::string_view::npos ? open : cue_text.find(')', open);
        // An opening parenthesis that is never closed stays, with all the text after it.
        if (close == std::string_view::npos) {
            out.append(cue_text.substr(at));
            break;
        }
        out.append(cue_text.substr(at, open - at));
        at = close + 1;
    }
    return text::to_upper(text::trim(out));
}

// Takes the first three ASCII letters and passes over other characters, so "O'Neil" gives "ONE".
// Fewer letters give a shorter prefix, and none at all gives "ADR".
std::string adr_prefix(std::string_view character)
{
    std::string prefix;
    for (char c : character) {
        if (prefix.size() == 3)
            break;
        if (c >= 'a' && c <= 'z')
            prefix += char(c - 'a' + 'A');
        else if (c >= 'A' && c <= 'Z')
            prefix += c;
    }
    return prefix.empty() ? std::string("ADR") : prefix;
}

// Adds one to the largest number stored under the character's prefix; with none above 100 the
// result is 101. Names with the same prefix share one run: after "ANN 104", both ANNA and ANNE get
// "ANN 105". Returns nothing when the result would be longer than 16 characters.
std::optional<std::string> next_adr_number(OrderedJson const& cues, std::string_view character)
{
    std::string const prefix = adr_prefix(character);
    std::string const start = prefix + " ";
    // Cue numbers hold at most 16 characters, so a stored number has at most 15 digits.
    std::uint64_t largest = 100;
    if (cues.is_array())
        for (auto const& cue : cues) {
            if (!cue.is_object())
                continue;
            std::string_view number = field_text(cue, "number");
            if (!number.starts_with(start))
                continue;
            std::string_view rest = number.substr(start.size());
            // Numbers with anything but digits after the prefix, such as "ANN 12A", are passed
            // over. At most 18 digits fit in 64 bits, so stoull cannot throw for range.
            if (rest.empty() || rest.size() > 18 || !std::all_of(rest.begin(), rest.end(), is_digit))
                continue;
            largest = std::max<std::uint64_t>(largest, std::stoull(std::string(rest)));
        }
    std::string next = start + std::to_string(largest + 1);
    if (next.size() > 16)
        return std::nullopt;
    return next;
}

AddCueResult add_adr_cue(OrderedJson const& production, OrderedJson const& fields, script::IdMaker& ids)
{
    OrderedJson cue = fields.is_object() ? fields : OrderedJson::object();
    std::string character = cue.contains("character") && cue["character"].is_string()
        ? text::to_upper(text::trim(cue["character"].get<std::string>()))
        : std::string();
    cue["character"] = character;
    if (!cue.contains("line"))
        cue["line"] = "";
    if (!cue.contains("reason"))
        cue["reason"] = "performance";
    if (!cue.contains("status"))
        cue["status"] = "to_record";
    // The number is built from the character, so the character must be settled before this step. A
    // number that is empty or not a string counts as not given.
    if (!cue.contains("number") || !cue["number"].is_string() || cue["number"].get_ref<std::string const&>().empty()) {
        auto number = next_adr_number(production.contains("adr") ? production["adr"] : OrderedJson::array(), character);
        if (!number)
            return { std::nullopt, messages::adr_number_too_long(adr_prefix(character)) };
        cue["number"] = *number;
    }
    // Empty optional fields are absent.
    for (char const* optional : { "sceneId", "blockId", "timeIn", "timeOut", "newLine", "notes" })
        if (cue.contains(optional) && cue[optional].is_string() && cue[optional].get_ref<std::string const&>().empty())
            cue.erase(optional);
    std::string id = ids.make("adr");
    OrderedJson record { { "id", id } };
    // The new id is already in place as the first member; an "id" among the given fields is
    // dropped so that it cannot replace it.
    for (auto const& [key, value] : cue.items())
        if (key != "id")
            record[key] = value;
    auto put = production::put_record(production, "adr", record);
    if (put.refusal)
        return { std::nullopt, *put.refusal };
    return { AddedCue { std::move(put.record), std::move(id) }, {} };
}

std::vector<AdrSpeech> adr_speeches(script::Document const& document, production::SceneList const& scenes,
    OrderedJson const& production, std::string_view character)
{
    std::unordered_set<std::string> used;
    if (auto cues = production.find("adr"); cues != production.end() && cues->is_array())
        for (auto const& cue : *cues)
            if (cue.is_object() && !field_text(cue, "blockId").empty())
                used.emplace(field_text(cue, "blockId"));
    std::string const wanted = text::to_upper(text::trim(character));
    std::vector<AdrSpeech> out;
    for (auto const& speech : script::speeches(document)) {
        if (text::to_upper(text::trim(speech.cue->text)) != wanted)
            continue;
        AdrSpeech one;
        for (auto const& line : speech.lines) {
            if (line->type != script::BlockType::Dialogue)
                continue;
            // The first dialogue block gives the speech its id, and later ones add their text
            // after a blank. A stored cue must name that first block for the speech to count as
            // added.
            if (one.block_id.empty())
                one.block_id = line->id;
            else
                one.text += ' ';
            one.text += line->text;
        }
        if (one.block_id.empty())
            continue;
        if (speech.scene) {
            one.scene_id = speech.scene->id;
            for (auto const& scene : scenes)
                if (scene.id == one.scene_id)
                    one.scene_number = scene.number;
        }
        one.added = used.contains(one.block_id);
        out.push_back(std::move(one));
    }
    return out;
}

std::vector<std::string> script_characters(script::Document const& document)
{
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
    for (auto const& block : document.blocks) {
        if (block->type != script::BlockType::Character)
            continue;
        std::string name = speaker_name(block->text);
        // insert stores a copy, so the name can still be moved into the list afterwards.
        if (!name.empty() && seen.insert(name).second)
            names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The pointers lead into `cues`, which must outlive the result and stay unchanged meanwhile.
// Entries that are not objects are left out, and cues equal in both name and number keep their
// stored order.
std::vector<OrderedJson const*> adr_in_order(OrderedJson const& cues)
{
    std::vector<OrderedJson const*> out;
    if (cues.is_array())
        for (auto const& cue : cues)
            if (cue.is_object())
                out.push_back(&cue);
    std::stable_sort(out.begin(), out.end(), [](OrderedJson const* a, OrderedJson const* b) {
        if (int by_name = text::compare_names(field_text(*a, "character"), field_text(*b, "character")))
            return by_name < 0;
        return compare_numbers(field_text(*a, "number"), field_text(*b, "number")) < 0;
    });
    return out;
}

std::string adr_csv(OrderedJson const& cues)
{
    std::vector<text::CsvRow> rows;
    rows.push_back({ "Cue", "Character", "In", "Out", "Line as shot", "Line to record", "Reason", "Status", "Notes" });
    for (auto const* cue : adr_in_order(cues))
        rows.push_back({ std::string(field_text(*cue, "number")), std::string(field_text(*cue, "character")),
            std::string(field_text(*cue, "timeIn")), std::string(field_text(*cue, "timeOut")), std::string(field_text(*cue, "line")),
            std::string(field_text(*cue, "newLine")), reason_label(field_text(*cue, "reason")),
            adr_status_label(field_text(*cue, "status")), std::string(field_text(*cue, "notes")) });
    return text::csv_text(rows, text::FormulaGuard::BeforeText);
}

}
