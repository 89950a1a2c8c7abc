#pragma once

#include <quillane/environment.h>
#include <quillane/production/production.h>
#include <quillane/production/scene_list.h>
#include <quillane/script/ids.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The people and places of a production: cast and crew, casting of the speaking parts, and the real
// locations that play the script's places.
namespace quillane::production {

/// A speaking name as a part: a trailing "(V.O.)" or other parenthesised part removed, trimmed, in capitals.
std::string part_name(std::string_view speaking_name);

/// The speaking parts (not omitted scenes) that no contact plays yet, in order of first appearance.
std::vector<std::string> unplayed_parts(OrderedJson const& production, SceneList const&);

/// A cast contact (empty name, role "Cast") for each unplayed speaking part.
OrderedJson add_speaking_parts(OrderedJson const& production, SceneList const&, Environment&);

/// A contact with an empty name and role; answers its id too.
std::pair<OrderedJson, std::string> add_person(OrderedJson const& production, Environment&);

struct CastingPart {
    std::string name;
    int scenes = 0;
    /// The position of its first speaking scene; nothing for a part that only candidates name.
    std::optional<std::size_t> first_scene;
    std::vector<OrderedJson const*> candidates;
    OrderedJson const* cast = nullptr;
};

/// Parts from the speaking names and the candidates' roles: most scenes first, then first scene, then name.
std::vector<CastingPart> casting_parts(SceneList const&, OrderedJson const& production);

/// A candidate "considering" the part (upper-cased, trimmed, at most 80 characters); answers its id.
/// Nothing for a blank part.
std::optional<std::pair<OrderedJson, std::string>> add_candidate(OrderedJson const& production, std::string_view part,
    std::string_view name, script::IdMaker&);

struct CastResult {
    OrderedJson production;
    std::string message;
};

/// Casts the candidate: any other cast candidate of the part goes back to "offer", and the contact who
/// plays the part takes the candidate's name, e-mail and phone (or is made). Nothing for an unknown id.
std::optional<CastResult> cast_as(OrderedJson const& production, std::string_view candidate_id, script::IdMaker&);

/// The audition schedule as CSV: the candidates with an audition time, in time order.
std::string audition_csv(OrderedJson const& production);

/// "{title} - Auditions.csv", with the same cleaning as downloads.
std::string audition_file_name(std::string_view title);

struct ScriptPlace {
    std::string name;
    bool linked = false;
};

/// The distinct locations of scenes that are not omitted, in script order, and whether a location plays each.
std::vector<ScriptPlace> script_places(SceneList const&, OrderedJson const& production);

/// A location ("scouting", empty name) for each of the given script places that no location plays, or
/// one empty location when none is given. Answers the id of the first made.
std::pair<OrderedJson, std::string> add_places(OrderedJson const& production, std::vector<std::string> const& places,
    script::IdMaker&);

/// How many scenes of the scene list take place at one of the location's script names.
int scenes_played(OrderedJson const& location, SceneList const&);

}
