/*
 * Works out which releases and permits a production still lacks, and which papers it holds need
 * attention on a given day. propose_paperwork goes through contacts and locations, compares keys
 * from key_of with the paperwork already there, and returns just the new items, leaving it to the
 * caller to add them. paperwork_due goes through the existing items and gives each at most one
 * reason.
 */
#include "production/breakdown_support.h"

#include <quillane/production/record_ids.h>
#include <quillane/production/reports.h>

#include <set>
#include <tuple>

namespace quillane::production {

namespace {

using detail::field;

std::string_view kind_label(std::string_view kind)
{
    static constexpr std::pair<std::string_view, std::string_view> labels[] { { "talent_release", "Talent release" },
        { "minor_release", "Minor release" }, { "location_release", "Location release" }, { "permit", "Filming permit" },
        { "insurance", "Certificate of insurance" }, { "music_license", "Music license" }, { "other", "Other" } };
    for (auto const& [id, label] : labels)
        if (id == kind)
            return label;
    return "Other";
}

// What makes two items the same paperwork: their kind and whom or what they are for.
using ItemKey = std::tuple<std::string, char, std::string>;

// A contact wins over a location, and the title counts only when both are empty. Retitling an item
// tied to a contact or location therefore does not make it a different one. The letter keeps a
// contact and a location with equal ids apart: a permit for location "x1" gets the key (permit, l,
// x1).
ItemKey key_of(std::string_view kind, std::string_view contact, std::string_view location, std::string_view title)
{
    if (!contact.empty())
        return { std::string(kind), 'c', std::string(contact) };
    if (!location.empty())
        return { std::string(kind), 'l', std::string(location) };
    return { std::string(kind), 't', std::string(title) };
}

}

OrderedJson propose_paperwork(OrderedJson const& production, OrderedJson const& paperwork, Environment& environment)
{
    std::set<ItemKey> have;
    if (paperwork.is_array())
        for (auto const& item : paperwork)
            have.insert(key_of(field(item, "kind"), field(item, "contactId"), field(item, "locationId"), field(item, "title")));
    OrderedJson out = OrderedJson::array();
    // The first letter of for_field, "contactId" or "locationId", decides which side of the key
    // for_id fills.
    auto propose = [&](std::string_view kind, std::string title, char const* for_field, std::string const& for_id) {
        ItemKey key = for_field[0] == 'c' ? key_of(kind, for_id, "", title) : key_of(kind, "", for_id, title);
        // Inserting the key also blocks a second proposal for the same thing within this run. The
        // test comes before short_id, so an id is made only for an item that is kept.
        if (!have.insert(key).second)
            return;
        OrderedJson item = OrderedJson::object();
        item["id"] = short_id(environment, "pw");
        item["kind"] = kind;
        item["title"] = std::move(title);
        item["status"] = "needed";
        item[for_field] = for_id;
        out.push_back(std::move(item));
    };
    for (auto const& contact : detail::list(production, "contacts")) {
        std::string const& character = field(contact, "character");
        if (character.empty())
            continue;
        std::string const& name = field(contact, "name");
        propose("talent_release", name + " (" + character + ")", "contactId", field(contact, "id"));
        // The presence of the member is what counts here, not its value. A minor gets this paper
        // in addition to the talent release.
        if (contact.contains("minor"))
            propose("minor_release", name + ": parent or guardian", "contactId", field(contact, "id"));
    }
    for (auto const& location : detail::list(production, "locations")) {
        if (field(location, "status") == "passed")
            continue;
        std::string const& name = field(location, "name");
        propose("location_release", name, "locationId", field(location, "id"));
        propose("permit", name + ": filming permit (if the city or county requires one)", "locationId", field(location, "id"));
    }
    return out;
}

// Dates are compared as text, which matches calendar order only when they are written year, month,
// day with leading zeros.
std::vector<PaperworkDue> paperwork_due(OrderedJson const& paperwork, std::string_view today,
    std::optional<std::string_view> last_shoot_day)
{
    std::vector<PaperworkDue> out;
    if (!paperwork.is_array())
        return out;
    for (auto const& item : paperwork) {
        std::string const& status = field(item, "status");
        bool const signed_off = status == "signed" || status == "approved";
        std::string const& due = field(item, "due");
        std::string const& expires = field(item, "expires");
        std::string reason;
        // The order of these tests decides the reason. Once an item is signed or approved its due
        // date no longer matters, and its expiry matters only when it falls before the last shoot
        // day, not on it. An item marked expired whose due date has passed is reported by that due
        // date.
        if (!signed_off && !due.empty() && due <= today)
            reason = due == today ? "due today" : "was due " + due;
        else if (signed_off && !expires.empty() && last_shoot_day && expires < *last_shoot_day)
            reason = "expires " + expires + ", before the last shoot day";
        else if (status == "expired")
            reason = "expired";
        else
            continue;
        std::string const& title = field(item, "title");
        // The result keeps the address of the item, so it can be used only while paperwork lives
        // and is not changed.
        out.push_back({ &item, title.empty() ? std::string(kind_label(field(item, "kind"))) : title, std::move(reason) });
    }
    return out;
}

}
