/*
 * Keeps the table of standard checks and the lookup into it. Each row ties a rule's id to where
 * the rule applies, its severity, its description and the function that carries it out. The table
 * is built on first use and shared from then on, so the span from standard_rules() and the
 * pointers from find_rule() stay good until the program's statics are destroyed.
 */
#include "rule_support.h"

#include <quillane/checker/messages.h>
#include <quillane/checker/rules.h>

namespace quillane::checker {

namespace {

namespace d = messages::descriptions;

Rules make_standard_rules()
{
    using enum AppliesTo;
    using enum Severity;
    // The severity here is written apart from the one a check puts on its issues: check_we_see
    // passes Suggestion itself. Changing a rule's severity means changing both places.
    return {
        { rule_ids::scene_heading_prefix, Screen, Error, d::scene_heading_prefix, check_scene_heading_prefix },
        { rule_ids::scene_heading_time, Screen, Warning, d::scene_heading_time, check_scene_heading_time },
        { rule_ids::empty_scene, Screen, Warning, d::empty_scene, check_empty_scene },
        { rule_ids::location_consistency, Screen, Warning, d::location_consistency, check_location_consistency },
        { rule_ids::extension_format, Screen, Warning, d::extension_format, check_extension_format },
        { rule_ids::character_without_dialogue, Screen, Error, d::character_without_dialogue, check_character_without_dialogue },
        { rule_ids::orphan_dialogue, Screen, Error, d::orphan_dialogue, check_orphan_dialogue },
        { rule_ids::parenthetical_format, Screen, Warning, d::parenthetical_format, check_parenthetical_format },
        { rule_ids::dual_dialogue, Screen, Error, d::dual_dialogue, check_dual_dialogue },
        { rule_ids::character_consistency, Screen, Warning, d::character_consistency, check_character_consistency },
        { rule_ids::character_introduction, Screen, Suggestion, d::character_introduction, check_character_introduction },
        { rule_ids::transition_format, Screen, Warning, d::transition_format, check_transition_format },
        { rule_ids::transition_overuse, Screen, Suggestion, d::transition_overuse, check_transition_overuse },
        { rule_ids::action_length, Screen, Suggestion, d::action_length, check_action_length },
        { rule_ids::we_see, Screen, Suggestion, d::we_see, check_we_see },
        { rule_ids::camera_directions, Screen, Suggestion, d::camera_directions, check_camera_directions },
        { rule_ids::repeated_word, All, Warning, d::repeated_word, check_repeated_word },
        { rule_ids::whitespace, All, Suggestion, d::whitespace, check_whitespace },
        { rule_ids::adverbs, All, Suggestion, d::adverbs, check_adverbs },
        { rule_ids::wryly_overuse, Screen, Suggestion, d::wryly_overuse, check_wryly_overuse },
        { rule_ids::act_structure, Screen, Suggestion, d::act_structure, check_act_structure },
        { rule_ids::length, All, Suggestion, d::length, check_length },
        { rule_ids::unbalanced_quotes, Prose, Warning, d::unbalanced_quotes, check_unbalanced_quotes },
        { rule_ids::runtime, Av, Warning, d::runtime, check_runtime },
        { rule_ids::empty_column, Av, Warning, d::empty_column, check_empty_column },
        { rule_ids::audio_labels, Av, Suggestion, d::audio_labels, check_audio_labels },
    };
}

}

std::span<Rule const> standard_rules()
{
    // The static has to own the rows, because the caller gets just a span over them; an ordinary
    // local would be gone on return. C++ lets one thread build it while others wait.
    static Rules const rules = make_standard_rules();
    return rules;
}

Rule const* find_rule(std::string_view id)
{
    // Ids have to be unique: the first match wins and would hide a later row. An unknown id gives
    // null, so callers must test the result.
    for (Rule const& rule : standard_rules()) {
        if (rule.id == id)
            return &rule;
    }
    return nullptr;
}

}
