#include <quillane/budget/budget.h>
#include <quillane/production/schedule.h>
#include <quillane/text/letter_case.h>
#include <quillane/text/utf16.h>
#include <quillane/text/whitespace.h>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace quillane::budget {

namespace {

bool has(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

bool word_character(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Where `word` stands as a word of its own, as /\bword\b/ finds it; `accept` sees what follows.
template<typename Accept>
bool has_word(std::string_view text, std::string_view word, Accept accept)
{
    for (auto at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
        auto end = at + word.size();
        if ((at == 0 || !word_character(text[at - 1])) && (end == text.size() || !word_character(text[end]))
            && accept(text.substr(end)))
            return true;
    }
    return false;
}

bool has_word(std::string_view text, std::string_view word)
{
    return has_word(text, word, [](std::string_view) { return true; });
}

// "make", then any one character or none, then "up": makeup, make-up, make up.
bool has_makeup(std::string_view text)
{
    for (auto at = text.find("make"); at != std::string_view::npos; at = text.find("make", at + 1)) {
        auto rest = text.substr(at + 4);
        if (rest.starts_with("up"))
            return true;
        // One character, as a regular expression's dot takes it: a whole UTF-8 sequence, never a line end.
        if (!rest.empty() && rest[0] != '\n' && rest[0] != '\r') {
            std::size_t length = 1;
            while (length < rest.size() && (static_cast<unsigned char>(rest[length]) & 0xC0) == 0x80)
                ++length;
            if (rest.substr(length).starts_with("up"))
                return true;
        }
    }
    return false;
}

std::string_view account_by_patterns(std::string_view text)
{
    if (has(text, "cast") || has(text, "actor") || has(text, "talent"))
        return "1500";
    if (has_word(text, "director", [](std::string_view after) { return !after.starts_with(" of photography"); }))
        return "1400";
    if (has(text, "producer") || has(text, "producing"))
        return "1300";
    if (has(text, "writ"))
        return "1200";
    if (has(text, "camera") || has(text, "photograph") || has_word(text, "dp") || has(text, "cinemat"))
        return "3000";
    if (has(text, "sound") || has(text, "audio"))
        return "3200";
    if (has(text, "grip") || has(text, "electric") || has(text, "gaffer") || has(text, "lighting"))
        return "2900";
    // "art" as a word: inside "department", "artist" or "party" it would send a wardrobe department or a
    // make-up artist to the art department.
    if (has_word(text, "art") || has(text, "design"))
        return "2200";
    if (has(text, "wardrobe") || has(text, "costume"))
        return "2700";
    if (has_makeup(text) || has(text, "hair"))
        return "2800";
    if (has(text, "location"))
        return "3400";
    if (has(text, "transport") || has(text, "driver"))
        return "3300";
    if (has(text, "cater") || has(text, "craft"))
        return "3700";
    if (has(text, "edit") || has(text, "post"))
        return "4000";
    if (has(text, "stunt") || has(text, "effects") || has(text, "sfx"))
        return "3600";
    return {};
}

std::string text_of(OrderedJson const& record, char const* name)
{
    auto found = record.find(name);
    return found != record.end() && found->is_string() ? found->get<std::string>() : std::string();
}

std::int64_t weeks(std::int64_t days)
{
    return (days + 4) / 5;
}

OrderedJson deal_line(std::string id, std::string_view account, std::string_view description, std::int64_t quantity,
    std::string_view units, OrderedJson rate)
{
    OrderedJson out = OrderedJson::object();
    out["id"] = std::move(id);
    out["account"] = account;
    out["description"] = text::cut_utf16(description, 200);
    out["quantity"] = quantity;
    out["units"] = units;
    out["rate"] = std::move(rate);
    out["note"] = "From the deal";
    return out;
}

std::string description_key(std::string_view description)
{
    return text::to_lower(text::trim(description));
}

}

std::int64_t deal_days(OrderedJson const& production, production::SceneList const& scenes)
{
    auto shoot = production::shoot_days(production, scenes);
    auto dated = std::count_if(shoot.scheduled.days.begin(), shoot.scheduled.days.end(), [](auto const& day) { return day.date.has_value(); });
    return dated > 0 ? dated : static_cast<std::int64_t>(shoot.scheduled.days.size());
}

std::vector<std::string> shoot_dates(OrderedJson const& production, production::SceneList const& scenes)
{
    return production::shoot_days(production, scenes).dates;
}

Money deal_cost(OrderedJson const& deal, std::int64_t days)
{
    // Far beyond any shoot, and small enough that no product leaves 128 bits.
    days = std::clamp<std::int64_t>(days, 0, 1'000'000);
    Money rate = money_of(deal.value("rate", OrderedJson(0))).value_or(Money {});
    std::string const unit = text_of(deal, "unit");
    Money cost = unit == "flat" ? rate : unit == "week" ? Money { rate.cents * weeks(days) } : Money { rate.cents * days };
    if (auto kit = deal.find("kitFee"); kit != deal.end())
        cost += Money { money_of(*kit).value_or(Money {}).cents * (unit == "flat" ? 1 : days) };
    return cost;
}

std::string_view account_for(OrderedJson const& contact)
{
    if (!contact.is_object())
        return "2000";
    if (contact.contains("character"))
        return "1500";
    for (char const* field : { "department", "role" }) {
        std::string_view account = account_by_patterns(text::to_lower(text_of(contact, field)));
        if (!account.empty())
            return account;
    }
    return "2000";
}

OrderedJson lines_from_deals(OrderedJson const& budget, OrderedJson const& contacts, std::int64_t days, script::IdMaker& ids)
{
    OrderedJson out = OrderedJson::array();
    auto deals = budget.find("deals");
    if (deals == budget.end() || !deals->is_array())
        return out;
    std::unordered_map<std::string, OrderedJson const*> people;
    if (contacts.is_array())
        for (auto const& contact : contacts)
            if (contact.is_object() && contact.contains("id") && contact["id"].is_string())
                people.emplace(contact["id"].get<std::string>(), &contact);
    std::unordered_set<std::string> described;
    if (auto lines = budget.find("lines"); lines != budget.end() && lines->is_array())
        for (auto const& line : *lines)
            described.insert(description_key(text_of(line, "description")));
    std::int64_t const paid_days = std::max<std::int64_t>(1, days);
    for (auto const& deal : *deals) {
        auto person = people.find(text_of(deal, "contactId"));
        if (person == people.end() || text_of(*person->second, "booking") == "released")
            continue;
        OrderedJson const& contact = *person->second;
        std::string const name = text_of(contact, "name");
        std::string description = contact.contains("character") ? text_of(contact, "character") + " (" + name + ")"
                                                                 : text_of(contact, "role") + ": " + name;
        description = std::string(text::cut_utf16(description, 200));
        if (!described.insert(description_key(description)).second)
            continue;
        std::string const unit = text_of(deal, "unit");
        std::string_view account = account_for(contact);
        if (unit == "flat")
            out.push_back(deal_line(ids.make("bl"), account, description, 1, "flat", deal.at("rate")));
        else if (unit == "week")
            out.push_back(deal_line(ids.make("bl"), account, description, std::max<std::int64_t>(1, weeks(days)), "weeks", deal.at("rate")));
        else
            out.push_back(deal_line(ids.make("bl"), account, description, paid_days, "days", deal.at("rate")));
        if (auto kit = deal.find("kitFee"); kit != deal.end())
            out.push_back(deal_line(ids.make("bl"), account, "Kit rental: " + name, paid_days, "days", *kit));
    }
    return out;
}

}
