#pragma once

#include <quillane/production/production.h>
#include <quillane/production/scene_list.h>
#include <quillane/script/document.h>
#include <quillane/script/ids.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// ADR: lines to re-record, by character, numbered per character ("JOH 101").
namespace quillane::post {

using production::OrderedJson;

/// A cue's name as the ADR list and captions know it: every parenthesised part removed, trimmed, in
/// capitals ("Lena (V.O.)" is LENA).
std::string speaker_name(std::string_view cue_text);

/// The first three letters A to Z of the character, in capitals; "ADR" when it has none.
std::string adr_prefix(std::string_view character);

/// "{prefix} {n}", n one more than the largest of 100 and the numbers of the cues numbered
/// "{prefix} {digits}" (a rest that is not all digits counts 0). Nothing when that passes the
/// 16 characters a cue number may have.
std::optional<std::string> next_adr_number(OrderedJson const& cues, std::string_view character);

struct AddedCue {
    OrderedJson production;
    std::string id;
};

/// Appends an ADR cue made of `fields`: its number the given one or the next, status "to_record" and
/// reason "performance" unless given, the character trimmed and in capitals. A sentence when the cue
/// can't be numbered or doesn't pass the cue's rule.
struct AddCueResult {
    std::optional<AddedCue> added;
    std::string refusal;
};
AddCueResult add_adr_cue(OrderedJson const& production, OrderedJson const& fields, script::IdMaker&);

/// One of a character's speeches offered for ADR.
struct AdrSpeech {
    std::string scene_id;
    std::optional<std::string> scene_number;
    /// The dialogue blocks' texts joined by blanks.
    std::string text;
    /// The first dialogue block.
    std::string block_id;
    /// A cue already points at that block.
    bool added = false;
};

/// The speeches whose cue, trimmed and in capitals, is the character; speeches without dialogue are left out.
std::vector<AdrSpeech> adr_speeches(script::Document const&, production::SceneList const&, OrderedJson const& production,
    std::string_view character);

/// The distinct speaker names of the script's cues, sorted.
std::vector<std::string> script_characters(script::Document const&);

/// The cues sorted by character, then by number with runs of digits compared as numbers.
std::vector<OrderedJson const*> adr_in_order(OrderedJson const& cues);

/// The ADR list as CSV, in that order.
std::string adr_csv(OrderedJson const& cues);

}
