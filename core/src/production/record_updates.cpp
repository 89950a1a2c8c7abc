/*
 * Adds, replaces, edits and removes single records in the production JSON, handing back a new
 * value while the one passed in stays as it was. Writes first turn the collection name into its
 * field rule, and an unknown name ends them with a message. Edits by field are merged into a copy
 * of the stored record and then go through put_record, so both paths meet the same checks and
 * limits. A refusal carries the unchanged production with a message; an edit that has nothing to
 * do carries it with an empty one.
 */
#include "production/record_rules.h"

#include <quillane/production/messages.h>
#include <quillane/production/record_updates.h>

namespace quillane::production {

namespace {

using rules::RecordRule;

// Returns the rule by value because those for tags and elements are built per call from the
// production's own categories, while the rest come as references from the table. An unlisted name
// gives nothing, which the callers treat as an unknown collection.
std::optional<RecordRule> rule_of(OrderedJson const& production, std::string_view collection)
{
    OrderedJson categories = production.contains("categories") ? production["categories"] : OrderedJson::array();
    if (collection == "tags")
        return rules::tag_rule(categories);
    if (collection == "elements")
        return rules::element_rule(categories);
    struct Named {
        std::string_view name;
        RecordRule const& (*rule)();
    };
    static constexpr Named table[] {
        { "sceneBreakdowns", rules::scene_breakdown_rule },
        { "contacts", rules::contact_rule },
        { "locations", rules::location_rule },
        { "schedules", rules::schedule_rule },
        { "callSheets", rules::call_sheet_rule },
        { "shots", rules::shot_rule },
        { "editNotes", rules::edit_note_rule },
        { "vfxShots", rules::vfx_shot_rule },
        { "musicCues", rules::music_cue_rule },
        { "deliverables", rules::deliverable_rule },
        { "gear", rules::gear_rule },
        { "approvals", rules::approval_rule },
        { "alerts", rules::alert_rule },
        { "festivals", rules::festival_rule },
        { "candidates", rules::candidate_rule },
        { "adr", rules::adr_cue_rule },
        { "credits", rules::credit_section_rule },
        { "takes", rules::take_rule },
        { "reports", rules::daily_report_rule },
    };
    for (auto const& named : table) {
        if (named.name == collection)
            return named.rule();
    }
    return std::nullopt;
}

// Lookup, storing and merging must agree on the identity field, so they all ask here.
std::string_view identity_of(std::string_view collection)
{
    return collection == "sceneBreakdowns" ? "sceneId" : "id";
}

// These collections keep an empty array when their last record goes, while others lose their key:
// removing the only shot leaves "shots": [], removing the only gear item drops "gear".
bool is_always_present(std::string_view collection)
{
    for (std::string_view name : { "tags", "elements", "sceneBreakdowns", "contacts", "locations", "schedules",
             "callSheets", "shots", "editNotes", "vfxShots", "musicCues", "deliverables" }) {
        if (name == collection)
            return true;
    }
    return false;
}

// Gives the index of the first match. A missing collection, or a record without the identity
// field, is no match rather than an error.
std::optional<std::size_t> position_of(OrderedJson const& production, std::string_view collection, std::string_view id)
{
    auto list = production.find(collection);
    if (list == production.end())
        return std::nullopt;
    std::string key(identity_of(collection));
    for (std::size_t i = 0; i < list->size(); ++i) {
        auto const& record = (*list)[i];
        if (record.contains(key) && record[key] == id)
            return i;
    }
    return std::nullopt;
}

bool is_required(RecordRule const& rule, std::string_view field)
{
    for (auto const& one : rule.fields) {
        if (one.name == field)
            return one.required;
    }
    return false;
}

}

bool is_collection(std::string_view collection)
{
    // The name alone decides the answer, so one empty production, built on the first call, serves
    // every lookup.
    static OrderedJson const empty = empty_production();
    return rule_of(empty, collection).has_value();
}

UpdateResult put_record(OrderedJson const& production, std::string_view collection, OrderedJson const& record)
{
    auto rule = rule_of(production, collection);
    if (!rule)
        return { production, std::string(messages::unknown_collection) };
    auto clean = rules::read_record(record, *rule);
    // The identity is checked on the cleaned record, because that is the one searched for and
    // stored below.
    std::string key(identity_of(collection));
    if (!clean || !clean->contains(key) || !rules::record_id()((*clean)[key]))
        return { production, std::string(messages::record_does_not_fit) };
    // A field the rule knows but had to leave out would be lost without a word: refuse instead.
    for (auto const& field : rule->fields) {
        // A null counts as not given, so leaving it out is no reason to refuse.
        if (record.contains(field.name) && !clean->contains(field.name) && !record[std::string(field.name)].is_null())
            return { production, std::string(messages::record_does_not_fit) };
    }
    OrderedJson out = production;
    // A new key lands at the end of an ordered object, so the members are put in order first. The
    // reference to the list is taken only afterwards, since reordering may move it.
    if (!out.contains(collection)) {
        out[std::string(collection)] = OrderedJson::array();
        order_members(out);
    }
    auto& list = out[std::string(collection)];
    // The index found in the original also fits the copy, whose list still has the same records at
    // this point.
    auto at = position_of(production, collection, (*clean)[key].get<std::string>());
    if (at) {
        if (list[*at] == *clean)
            return { production, {} };
        list[*at] = std::move(*clean);
    } else {
        // Alerts make room by dropping the front entry: 200 stored and one new leaves 200. A
        // replacement never gets here, so it drops nothing and is not held to the size limit.
        if (collection == "alerts" && list.size() >= 200)
            list.erase(list.begin());
        if (list.size() >= 5'000)
            return { production, std::string(messages::collection_full) };
        list.push_back(std::move(*clean));
    }
    return { std::move(out), {} };
}

OrderedJson remove_record(OrderedJson const& production, std::string_view collection, std::string_view id)
{
    auto at = position_of(production, collection, id);
    if (!at)
        return production;
    OrderedJson out = production;
    auto& list = out[std::string(collection)];
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(*at));
    if (list.empty() && !is_always_present(collection))
        out.erase(std::string(collection));
    return out;
}

// An id that is not found changes nothing and gives no message, except for scene breakdowns, where
// the first edit starts a record from the scene id alone.
UpdateResult update_fields(OrderedJson const& production, std::string_view collection, std::string_view id,
    OrderedJson const& fields)
{
    auto rule = rule_of(production, collection);
    if (!rule)
        return { production, std::string(messages::unknown_collection) };
    if (!fields.is_object())
        return { production, std::string(messages::record_does_not_fit) };
    std::string key(identity_of(collection));
    auto at = position_of(production, collection, id);
    OrderedJson record;
    if (at)
        record = production[std::string(collection)][*at];
    else if (collection == "sceneBreakdowns")
        record = { { "sceneId", id } };
    else
        return { production, {} };
    for (auto const& [field, value] : fields.items()) {
        // The identity stays fixed; a changed one would make put_record miss the old record and
        // add a second beside it.
        if (field == key)
            continue;
        // Null and "" both clear a field. A required field given "" keeps its key with the empty
        // text, while null removes it even then and leaves the verdict to put_record.
        bool empty = value.is_null() || (value.is_string() && value.get_ref<std::string const&>().empty());
        if (!empty)
            record[field] = value;
        else if (is_required(*rule, field) && value.is_string())
            record[field] = "";
        else
            record.erase(field);
    }
    // With only sceneId left the breakdown holds nothing, so it is removed, or never created,
    // instead of being stored as a bare id.
    if (collection == "sceneBreakdowns" && record.size() == 1)
        return { at ? remove_record(production, collection, id) : production, {} };
    return put_record(production, collection, record);
}

}
