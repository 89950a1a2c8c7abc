/*
 * Builds changed copies of a budget and leaves the one passed in as it was. `list_of` ties each
 * collection to its record rule, identity field and size limit. `put_budget_record` checks a
 * record against them, and `update_budget_fields` merges its fields into the stored record and
 * sends the result through that same check. A refusal carries the old budget with a message; a
 * change that alters nothing carries it without one.
 */
#include "production/record_rules.h"

#include <quillane/budget/budget_updates.h>
#include <quillane/budget/messages.h>

#include <unordered_set>

namespace quillane::budget {

namespace {

namespace rules = production::rules;

// A deal just added has no rate yet; the open budget keeps it at 0 until one is typed.
rules::RecordRule const& open_deal_rule()
{
    // Works on a copy, so the shared deal rule keeps its own `rate`.
    static rules::RecordRule const rule = [] {
        rules::RecordRule copy = rules::deal_rule();
        for (auto& field : copy.fields) {
            if (field.name == "rate")
                field = rules::required("rate", rules::integer(0, 1'000'000'000'000));
        }
        return copy;
    }();
    return rule;
}

// `identity` names the field that tells the list's records apart, and `limit` caps how many it
// holds.
struct List {
    rules::RecordRule const* rule;
    std::string_view identity;
    std::size_t limit;
};

std::optional<List> list_of(std::string_view collection)
{
    // `append_lines` repeats this limit of 10'000, so the two must change together.
    if (collection == "lines")
        return List { &rules::budget_line_rule(), "id", 10'000 };
    if (collection == "deals")
        return List { &open_deal_rule(), "contactId", 2'000 };
    if (collection == "expenses")
        return List { &rules::expense_rule(), "id", 20'000 };
    if (collection == "paperwork")
        return List { &rules::paperwork_rule(), "id", 5'000 };
    return std::nullopt;
}

// The index of the first match. Callers look it up in the original and use it on a fresh copy,
// which works as long as the copy's list hasn't been changed yet.
std::optional<std::size_t> position_of(OrderedJson const& budget, std::string_view collection, std::string_view key,
    std::string_view id)
{
    auto list = budget.find(collection);
    if (list == budget.end() || !list->is_array())
        return std::nullopt;
    std::string name(key);
    for (std::size_t i = 0; i < list->size(); ++i) {
        auto const& record = (*list)[i];
        if (record.contains(name) && record[name] == id)
            return i;
    }
    return std::nullopt;
}

bool has_line(OrderedJson const& budget, std::string_view id)
{
    return position_of(budget, "lines", "id", id).has_value();
}

bool is_required(rules::RecordRule const& rule, std::string_view field)
{
    for (auto const& one : rule.fields) {
        if (one.name == field)
            return one.required;
    }
    return false;
}

}

bool is_budget_collection(std::string_view collection)
{
    return list_of(collection).has_value();
}

BudgetUpdate put_budget_record(OrderedJson const& budget, std::string_view collection, OrderedJson const& record,
    Placement placement)
{
    auto list = list_of(collection);
    if (!list)
        return { budget, std::string(messages::no_such_list) };
    auto clean = rules::read_record(record, *list->rule);
    // The identity has to survive the reading and be a proper record id, since later updates and
    // removals find the record by it.
    std::string key(list->identity);
    if (!clean || !clean->contains(key) || !rules::record_id()((*clean)[key]))
        return { budget, std::string(messages::does_not_fit) };
    // A field the rule knows but had to leave out would be lost without a word: refuse instead.
    for (auto const& field : list->rule->fields) {
        // A null is let through: it holds no value that could be lost.
        if (record.contains(field.name) && !clean->contains(field.name) && !record[std::string(field.name)].is_null())
            return { budget, std::string(messages::does_not_fit) };
    }
    // The reader keeps an expense's line only while the line exists; so does every change.
    if (collection == "expenses" && clean->contains("lineId") && !has_line(budget, (*clean)["lineId"].get<std::string>()))
        clean->erase("lineId");
    OrderedJson out = budget;
    std::string name(collection);
    if (!out.contains(name) || !out[name].is_array())
        out[name] = OrderedJson::array();
    auto& entries = out[name];
    auto at = position_of(budget, collection, key, (*clean)[key].get<std::string>());
    if (at) {
        if (entries[*at] == *clean)
            return { budget, {} };
        // A known record is replaced where it stands; `placement` and the limit matter only for
        // new ones, so a full list can still be edited.
        entries[*at] = std::move(*clean);
    } else {
        if (entries.size() >= list->limit)
            return { budget, std::string(messages::list_full) };
        if (placement == Placement::First)
            entries.insert(entries.begin(), std::move(*clean));
        else
            entries.push_back(std::move(*clean));
    }
    return { std::move(out), {} };
}

// An unknown collection or id gives the budget back unchanged, with no refusal.
OrderedJson remove_budget_record(OrderedJson const& budget, std::string_view collection, std::string_view id)
{
    auto list = list_of(collection);
    if (!list)
        return budget;
    auto at = position_of(budget, collection, list->identity, id);
    if (!at)
        return budget;
    OrderedJson out = budget;
    std::string name(collection);
    auto& entries = out[name];
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(*at));
    // Lines are always present; deals and expenses are left out once empty, as the reader writes them.
    if (entries.empty() && collection != "lines")
        out.erase(name);
    // Expenses outlast their line: only the link goes, or they would name a line that no longer
    // exists.
    if (collection == "lines" && out.contains("expenses")) {
        for (auto& expense : out["expenses"]) {
            if (expense.contains("lineId") && expense["lineId"] == id)
                expense.erase("lineId");
        }
    }
    return out;
}

BudgetUpdate update_budget_fields(OrderedJson const& budget, std::string_view collection, std::string_view id,
    OrderedJson const& fields)
{
    auto list = list_of(collection);
    if (!list)
        return { budget, std::string(messages::no_such_list) };
    if (!fields.is_object())
        return { budget, std::string(messages::does_not_fit) };
    auto at = position_of(budget, collection, list->identity, id);
    // An id that isn't there is no change, not a refusal.
    if (!at)
        return { budget, {} };
    OrderedJson record = budget[std::string(collection)][*at];
    for (auto const& [field, value] : fields.items()) {
        // A changed identity would make the put below add a second record instead of replacing
        // this one.
        if (field == list->identity)
            continue;
        // Sending "" for an optional field removes it, while a required one is kept as "". Null
        // removes either kind and leaves the verdict to the record rule.
        bool empty = value.is_null() || (value.is_string() && value.get_ref<std::string const&>().empty());
        if (!empty)
            record[field] = value;
        else if (is_required(*list->rule, field) && value.is_string())
            record[field] = "";
        else
            record.erase(field);
    }
    // A line named that isn't there would be dropped quietly: the change is refused instead.
    if (collection == "expenses" && fields.contains("lineId") && record.contains("lineId")
        && (!record["lineId"].is_string() || !has_line(budget, record["lineId"].get<std::string>())))
        return { budget, std::string(messages::does_not_fit) };
    return put_budget_record(budget, collection, record);
}

BudgetUpdate set_contingency(OrderedJson const& budget, double percent)
{
    // Written as a negated range so that NaN, which fails every comparison, is refused too.
    if (!(percent >= 0 && percent <= 100))
        return { budget, std::string(messages::not_a_percentage) };
    if (budget.contains("contingencyPct") && budget["contingencyPct"] == percent)
        return { budget, {} };
    // With the range checked, the cast to an integer below can't overflow: 12.0 is stored as 12,
    // and 12.5 stays as it is.
    OrderedJson out = budget;
    // A whole percentage is stored as a whole number, as the reader writes it.
    if (percent == static_cast<double>(static_cast<std::int64_t>(percent)))
        out["contingencyPct"] = static_cast<std::int64_t>(percent);
    else
        out["contingencyPct"] = percent;
    return { std::move(out), {} };
}

// Lines go in as given, without the rule check of `put_budget_record`, so callers must pass
// well-formed lines with ids not yet in the budget.
OrderedJson append_lines(OrderedJson const& budget, OrderedJson const& lines)
{
    if (!lines.is_array() || lines.empty())
        return budget;
    OrderedJson out = budget;
    auto& entries = out["lines"];
    for (auto const& line : lines) {
        // Stops at the limit and keeps what fitted: with 9,998 lines there and 5 to add, the first
        // 2 go in.
        if (entries.size() >= 10'000)
            break;
        entries.push_back(line);
    }
    return out;
}

}
