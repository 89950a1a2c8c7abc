/*
 * Turns a stored JSON array into a LaterList and back. Only a value that isn't an array is
 * refused; inside the array, a bad entry is skipped and the others still load. Writing puts out
 * the same four fields for each entry, including those the reader left at their defaults.
 */
#include <quillane/project/later_list.h>
#include <quillane/project/messages.h>
#include <quillane/script/document_json.h>
#include <quillane/text/utf16.h>

#include <cmath>

namespace quillane::project {

namespace {

using text::OrderedJson;

// A stored `done` reads the way the web reads a value as a boolean: false, null, 0 and "" are false,
// anything else true.
bool truthy(OrderedJson const& value)
{
    switch (value.type()) {
    case OrderedJson::value_t::null:
        return false;
    case OrderedJson::value_t::boolean:
        return value.get<bool>();
    case OrderedJson::value_t::number_integer:
    case OrderedJson::value_t::number_unsigned:
    case OrderedJson::value_t::number_float: {
        double number = value.get<double>();
        // NaN needs its own test: it compares unequal to 0, so it would otherwise count as true.
        return number != 0 && !std::isnan(number);
    }
    case OrderedJson::value_t::string:
        return !value.get_ref<std::string const&>().empty();
    default:
        return true;
    }
}

}

ReadResult<LaterList> read_later_list(OrderedJson const& value)
{
    if (!value.is_array())
        return ReadResult<LaterList>::failure(std::string(messages::bad_later_list));
    LaterList list;
    for (auto const& entry : value) {
        // The limit counts kept entries, so skipped ones use up no room. Entries past it are
        // dropped without an error.
        if (list.size() == later_limits::entries)
            break;
        if (!entry.is_object())
            continue;
        auto id = entry.find("id");
        auto words = entry.find("text");
        if (id == entry.end() || !id->is_string() || words == entry.end() || !words->is_string())
            continue;
        LaterEntry clean;
        clean.id = id->get<std::string>();
        // Overlong text is shortened rather than costing the entry its place.
        clean.text = std::string(text::cut_utf16(words->get_ref<std::string const&>(), later_limits::text));
        if (auto done = entry.find("done"); done != entry.end())
            clean.done = truthy(*done);
        // A missing, non-numeric or non-finite value leaves the field at its default and keeps the
        // entry.
        if (auto at = entry.find("at"); at != entry.end() && at->is_number() && std::isfinite(at->get<double>()))
            clean.at = at->get<double>();
        list.push_back(std::move(clean));
    }
    return list;
}

OrderedJson later_list_json(LaterList const& list)
{
    OrderedJson out = OrderedJson::array();
    for (auto const& entry : list) {
        OrderedJson item = OrderedJson::object();
        item["id"] = entry.id;
        item["text"] = entry.text;
        item["done"] = entry.done;
        item["at"] = script::number_json(entry.at);
        out.push_back(std::move(item));
    }
    return out;
}

}
