/*
 * Turns outside data into clean production and budget records. Each reader takes a value of any
 * shape, looks up members by name, passes each list through its rule with rules::read_collection,
 * and builds a new record, so members it doesn't know are left behind. Lists in the base shape are
 * written even when empty; the others appear only when they hold something. The last two functions
 * work on records that are already read: one restores the member order that read_production
 * writes, the other moves paperwork into the budget.
 */
#include "production/record_rules.h"

#include <quillane/production/categories.h>
#include <quillane/production/production.h>

#include <unordered_set>

namespace quillane::production {

namespace {

using rules::RecordRule;

// Holds a function, not the rule itself, so the tables below can be constexpr while each rule is
// built on its first use.
struct Collection {
    char const* name;
    RecordRule const& (*rule)();
};

// Gives null both for a value that isn't an object and for a missing member, so the readers can
// probe any input without a throw. The pointer leads into `value` and is good only while that
// stays in place.
OrderedJson* member(OrderedJson& value, char const* name)
{
    if (!value.is_object())
        return nullptr;
    auto found = value.find(name);
    return found == value.end() ? nullptr : &*found;
}

OrderedJson list(std::vector<OrderedJson> records)
{
    OrderedJson out = OrderedJson::array();
    auto& items = out.get_ref<OrderedJson::array_t&>();
    items.reserve(records.size());
    for (auto& record : records)
        items.push_back(std::move(record));
    return out;
}

}

// These twelve lists are also the ones read_production writes even when they are empty.
OrderedJson empty_production()
{
    OrderedJson record = OrderedJson::object();
    for (char const* collection : { "tags", "elements", "sceneBreakdowns", "contacts", "locations", "schedules",
             "callSheets", "shots", "editNotes", "vfxShots", "musicCues", "deliverables" })
        record[collection] = OrderedJson::array();
    return record;
}

OrderedJson empty_budget()
{
    OrderedJson record = OrderedJson::object();
    record["currency"] = "USD";
    record["contingencyPct"] = 10;
    record["lines"] = OrderedJson::array();
    return record;
}

OrderedJson read_production(OrderedJson value)
{
    // Categories first: they decide which custom categories a tag or element may carry.
    OrderedJson categories = read_category_entries(member(value, "categories"));
    OrderedJson out = OrderedJson::object();
    out["tags"] = list(rules::read_collection(member(value, "tags"), rules::tag_rule(categories)));
    out["elements"] = list(rules::read_collection(member(value, "elements"), rules::element_rule(categories)));
    // A breakdown has no `id` of its own; `sceneId` is named as its key instead.
    out["sceneBreakdowns"]
        = list(rules::read_collection(member(value, "sceneBreakdowns"), rules::scene_breakdown_rule(), 5'000, "sceneId"));
    static constexpr Collection always[] {
        { "contacts", rules::contact_rule },
        { "locations", rules::location_rule },
        { "schedules", rules::schedule_rule },
        { "callSheets", rules::call_sheet_rule },
        { "shots", rules::shot_rule },
        { "editNotes", rules::edit_note_rule },
        { "vfxShots", rules::vfx_shot_rule },
        { "musicCues", rules::music_cue_rule },
        { "deliverables", rules::deliverable_rule },
    };
    for (auto const& collection : always)
        out[collection.name] = list(rules::read_collection(member(value, collection.name), collection.rule()));
    // Moved only now, because the tag and element rules above are built from it.
    if (!categories.empty())
        out["categories"] = std::move(categories);
    static constexpr Collection when_present[] {
        { "gear", rules::gear_rule },
        { "approvals", rules::approval_rule },
        { "alerts", rules::alert_rule },
        { "festivals", rules::festival_rule },
        { "candidates", rules::candidate_rule },
        { "adr", rules::adr_cue_rule },
        { "credits", rules::credit_section_rule },
        { "takes", rules::take_rule },
        { "reports", rules::daily_report_rule },
        { "paperwork", rules::paperwork_rule },
    };
    for (auto const& collection : when_present) {
        auto records = rules::read_collection(member(value, collection.name), collection.rule());
        // Keeps the end of the list: of 230 alerts the first 30 go and the last 200 stay in order.
        if (collection.name == std::string_view("alerts") && records.size() > 200)
            records.erase(records.begin(), records.end() - 200);
        if (!records.empty())
            out[collection.name] = list(std::move(records));
    }
    // A single schedule, not a list, so it goes through take_record directly, after its id has
    // been tested.
    if (auto* notified = member(value, "notified"); notified && notified->is_object()) {
        auto id = notified->find("id");
        if (id != notified->end() && rules::record_id()(*id)) {
            if (auto schedule = rules::take_record(*notified, rules::schedule_rule()))
                out["notified"] = std::move(*schedule);
        }
    }
    return out;
}

OrderedJson read_budget(OrderedJson value)
{
    OrderedJson out = empty_budget();
    // Three capital letters replace the default. "usd" or "US" leaves "USD" in place.
    if (auto const* currency = member(value, "currency"); currency && currency->is_string()) {
        std::string const& code = currency->get_ref<std::string const&>();
        if (code.size() == 3 && std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
            out["currency"] = code;
    }
    if (auto const* contingency = member(value, "contingencyPct"); contingency && rules::number(0, 100)(*contingency))
        out["contingencyPct"] = *contingency;
    auto lines = rules::read_collection(member(value, "lines"), rules::budget_line_rule(), 10'000);
    // Gathered before `lines` is moved into the record, since the expenses below are tested
    // against these ids.
    std::unordered_set<std::string> line_ids;
    for (auto const& line : lines)
        line_ids.insert(line["id"].get<std::string>());
    out["lines"] = list(std::move(lines));
    auto deals = rules::read_collection(member(value, "deals"), rules::deal_rule(), 2'000, "contactId");
    if (!deals.empty())
        out["deals"] = list(std::move(deals));
    auto expenses = rules::read_collection(member(value, "expenses"), rules::expense_rule(), 20'000);
    // An expense that points to a line that wasn't kept loses only the link; the expense itself
    // stays.
    for (auto& expense : expenses) {
        auto line = expense.find("lineId");
        if (line != expense.end() && !line_ids.contains(line->get<std::string>()))
            expense.erase("lineId");
    }
    if (!expenses.empty())
        out["expenses"] = list(std::move(expenses));
    auto paperwork = rules::read_collection(member(value, "paperwork"), rules::paperwork_rule());
    if (!paperwork.empty())
        out["paperwork"] = list(std::move(paperwork));
    return out;
}

// Rebuilds the record in the order read_production uses. A member missing from `order` is dropped,
// so a new collection must be added here as well as in the reader.
void order_members(OrderedJson& production)
{
    static constexpr char const* order[] { "tags", "elements", "sceneBreakdowns", "contacts", "locations", "schedules",
        "callSheets", "shots", "editNotes", "vfxShots", "musicCues", "deliverables", "categories", "gear", "approvals",
        "alerts", "festivals", "candidates", "adr", "credits", "takes", "reports", "paperwork", "notified" };
    OrderedJson out = OrderedJson::object();
    for (char const* name : order) {
        auto found = production.find(name);
        if (found != production.end())
            out[name] = std::move(*found);
    }
    production = std::move(out);
}

// Both records must have been read already, as each item's `id` is used without a test. Where both
// hold the same id, the budget's item wins. The production's list is erased even when it is empty,
// and a budget without paperwork then gets no empty list.
void move_paperwork(OrderedJson& production, OrderedJson& budget)
{
    auto older = production.find("paperwork");
    if (older == production.end())
        return;
    OrderedJson items = budget.contains("paperwork") ? budget["paperwork"] : OrderedJson::array();
    std::unordered_set<std::string> ids;
    for (auto const& item : items)
        ids.insert(item["id"].get<std::string>());
    for (auto const& item : *older) {
        if (ids.insert(item["id"].get<std::string>()).second)
            items.push_back(item);
    }
    production.erase("paperwork");
    if (!items.empty())
        budget["paperwork"] = std::move(items);
}

}
