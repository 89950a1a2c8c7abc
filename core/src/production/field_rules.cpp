/*
 * Builds the checks that decide which stored JSON values are kept, and the readers that apply them
 * to whole records. A rule runs its check first, which keeps the value as it stands, and turns to
 * its cleaner only when that fails. take_record runs a table of rules over one object and collects
 * the results in a new one; read_collection repeats this over a list while tracking ids. The
 * taking functions move values out of their input, so a caller should not rely on its contents
 * afterwards.
 */
#include "production/field_rules.h"

#include <quillane/post/timecode.h>
#include <quillane/text/clock_text.h>
#include <quillane/text/date_text.h>
#include <quillane/text/utf16.h>
#include <quillane/text/whitespace.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_set>

namespace quillane::production::rules {

namespace {

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// The length is tested first so the loop can index freely; a run that would pass the end of the
// text fails.
bool digits(std::string_view text, std::size_t at, std::size_t count)
{
    if (at + count > text.size())
        return false;
    for (std::size_t i = at; i < at + count; ++i) {
        if (!is_digit(text[i]))
            return false;
    }
    return true;
}

bool is_base64(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || is_digit(c) || c == '+' || c == '/' || c == '=';
}

// Shared body of list_of and list_or_empty. It yields a cleaner and no check, so a list is rebuilt
// even when every entry passes.
Rule list_rule(Rule entry, std::size_t keep, std::size_t consider, bool empty_passes)
{
    return [entry = std::move(entry), keep, consider, empty_passes](OrderedJson const& value) -> std::optional<OrderedJson> {
        if (!value.is_array())
            return std::nullopt;
        OrderedJson out = OrderedJson::array();
        std::size_t tried = 0;
        for (OrderedJson const& item : value) {
            // Failing entries use up consider but not keep. With keep 2 and consider 4, a list
            // that goes fail, pass, fail, pass, pass keeps its second and fourth entries and stops
            // before trying the fifth.
            if (tried++ == consider || out.size() == keep)
                break;
            if (auto kept = entry(item))
                out.push_back(std::move(*kept));
        }
        if (out.empty() && !empty_passes)
            return std::nullopt;
        return out;
    };
}

}

// A default-built rule has neither function and so fails every value.
std::optional<OrderedJson> Rule::operator()(OrderedJson const& value) const
{
    if (m_check && m_check(value))
        return value;
    if (m_clean)
        return m_clean(value);
    return std::nullopt;
}

// Only a passing check moves the value out. The cleaner receives it as const, so a value that is
// cleaned or refused stays intact.
std::optional<OrderedJson> Rule::take(OrderedJson& value) const
{
    if (m_check && m_check(value))
        return std::move(value);
    if (m_clean)
        return m_clean(value);
    return std::nullopt;
}

Field required(std::string_view name, Rule rule)
{
    return { name, std::move(rule), true };
}

Field optional(std::string_view name, Rule rule)
{
    return { name, std::move(rule), false };
}

Rule text(std::size_t max)
{
    return Rule::checking([max](OrderedJson const& value) {
        // The type test must come first, because get_ref throws when the value is not a string.
        return value.is_string() && text::utf16_length(value.get_ref<std::string const&>()) <= max;
    });
}

Rule non_blank_text(std::size_t max)
{
    return Rule::checking([max](OrderedJson const& value) {
        return value.is_string() && !text::is_blank(value.get_ref<std::string const&>())
            && text::utf16_length(value.get_ref<std::string const&>()) <= max;
    });
}

Rule record_id()
{
    return Rule::checking([](OrderedJson const& value) {
        if (!value.is_string())
            return false;
        std::size_t length = text::utf16_length(value.get_ref<std::string const&>());
        return length >= 1 && length <= 128;
    });
}

Rule one_of(std::initializer_list<std::string_view> values)
{
    // The rule outlives the initializer list, so it holds its own copies of the strings.
    std::vector<std::string> allowed(values.begin(), values.end());
    return Rule::checking([allowed = std::move(allowed)](OrderedJson const& value) {
        return value.is_string() && std::find(allowed.begin(), allowed.end(), value.get_ref<std::string const&>()) != allowed.end();
    });
}

Rule integer(std::int64_t min, std::int64_t max)
{
    auto whole = [min, max](OrderedJson const& value) {
        if (!value.is_number_integer())
            return false;
        // Larger unsigned values would turn negative in the signed read below:
        // 18446744073709551615 would become -1 and could pass a negative minimum.
        if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
            return false;
        auto number = value.get<std::int64_t>();
        return number >= min && number <= max;
    };
    // A whole number written with a fraction of zero is cleaned into a whole one.
    return Rule::checking(whole, [min, max](OrderedJson const& value) -> std::optional<OrderedJson> {
        if (!value.is_number_float())
            return std::nullopt;
        double number = value.get<double>();
        // The range is compared before the cast because converting a double that the integer type
        // cannot hold is undefined. With a range of 1 to 10, 4.0 becomes 4, while 4.5 and 11.0
        // fail.
        if (!std::isfinite(number) || std::floor(number) != number || number < static_cast<double>(min)
            || number > static_cast<double>(max))
            return std::nullopt;
        return OrderedJson(static_cast<std::int64_t>(number));
    });
}

Rule number(double min, double max, bool below_max)
{
    return Rule::checking([min, max, below_max](OrderedJson const& value) {
        if (!value.is_number())
            return false;
        double number = value.get<double>();
        // With max 24 and below_max set, 23.99 passes and 24 fails; without it both pass.
        return std::isfinite(number) && number >= min && (below_max ? number < max : number <= max);
    });
}

Rule boolean()
{
    return Rule::checking([](OrderedJson const& value) { return value.is_boolean(); });
}

Rule only_true()
{
    return Rule::checking([](OrderedJson const& value) { return value.is_boolean() && value.get<bool>(); });
}

Rule calendar_date()
{
    return Rule::checking([](OrderedJson const& value) {
        if (!value.is_string())
            return false;
        std::string_view date = value.get_ref<std::string const&>();
        // The size test guards the direct reads of positions 4 and 7. Only the form is tested, not
        // whether the month and day exist.
        return date.size() == 10 && digits(date, 0, 4) && date[4] == '-' && digits(date, 5, 2) && date[7] == '-'
            && digits(date, 8, 2);
    });
}

// As in timecode and date_time, the parsed result only decides pass or fail; the text is kept as
// it was written.
Rule clock_time()
{
    return Rule::checking([](OrderedJson const& value) {
        return value.is_string() && text::clock_minutes(value.get_ref<std::string const&>()).has_value();
    });
}

Rule timecode()
{
    return Rule::checking([](OrderedJson const& value) {
        if (!value.is_string())
            return false;
        return post::frames_of(value.get_ref<std::string const&>()).has_value();
    });
}

Rule date_time()
{
    return Rule::checking(
        [](OrderedJson const& value) { return value.is_string() && text::parses_as_date(value.get_ref<std::string const&>()); });
}

Rule image_data_url(std::size_t max)
{
    return Rule::checking([max](OrderedJson const& value) {
        if (!value.is_string())
            return false;
        std::string_view url = value.get_ref<std::string const&>();
        // The limit counts bytes and comes before the scan, so an oversized picture is refused
        // without reading its data.
        if (url.size() > max)
            return false;
        for (std::string_view prefix : { "data:image/png;base64,", "data:image/jpeg;base64,", "data:image/webp;base64," }) {
            if (url.starts_with(prefix))
                return std::all_of(url.begin() + static_cast<std::ptrdiff_t>(prefix.size()), url.end(), is_base64);
        }
        return false;
    });
}

Rule list_of(Rule entry, std::size_t keep, std::size_t consider)
{
    return list_rule(std::move(entry), keep, consider, false);
}

Rule list_or_empty(Rule entry, std::size_t keep, std::size_t consider)
{
    return list_rule(std::move(entry), keep, consider, true);
}

// The table is copied into the rule, so the caller's may go away. The cleaner gets a const value,
// hence read_record and its copy.
Rule object(RecordRule const& rule)
{
    return [rule](OrderedJson const& value) { return read_record(value, rule); };
}

Rule images()
{
    // Built once, on the first call; object then copies it into each rule returned.
    static RecordRule const image {
        { required("id", record_id()), required("src", image_data_url(1'500'000)), optional("caption", text(200)) },
    };
    return list_of(object(image), 12);
}

std::optional<OrderedJson> read_record(OrderedJson const& value, RecordRule const& rule)
{
    // take_record empties the fields it keeps, so it works on a copy and the caller's value is
    // untouched.
    OrderedJson copy = value;
    return take_record(copy, rule);
}

// The result follows the order of the rule's table, not that of the input. On failure, fields
// already taken stay moved out of the value.
std::optional<OrderedJson> take_record(OrderedJson& value, RecordRule const& rule)
{
    if (!value.is_object())
        return std::nullopt;
    OrderedJson out = OrderedJson::object();
    // One allocation for the fields, not one per field as the record grows.
    out.get_ref<OrderedJson::object_t&>().reserve(rule.fields.size());
    for (Field const& field : rule.fields) {
        auto found = value.find(field.name);
        std::optional<OrderedJson> kept;
        if (found != value.end())
            kept = field.rule.take(*found);
        // A missing field and a failing one are treated alike. In images, an overlong caption is
        // merely dropped, but a bad src refuses the whole picture.
        if (kept)
            out[std::string(field.name)] = std::move(*kept);
        else if (field.required)
            return std::nullopt;
    }
    // Runs last so that it sees the rebuilt record with its required fields in place, and any
    // change it makes is part of the result.
    if (rule.finish && !rule.finish(out))
        return std::nullopt;
    return out;
}

std::vector<OrderedJson> read_collection(OrderedJson* value, RecordRule const& rule, std::size_t consider,
    std::string_view identity)
{
    std::vector<OrderedJson> out;
    if (!value || !value->is_array())
        return out;
    static Rule const id_rule = record_id();
    std::unordered_set<std::string> kept;
    // The smaller of the two sizes bounds the reservation, since no more entries than that can be
    // kept.
    kept.reserve(std::min<std::size_t>(value->size(), consider));
    out.reserve(std::min<std::size_t>(value->size(), consider));
    std::size_t tried = 0;
    for (OrderedJson& entry : *value) {
        if (tried++ == consider)
            break;
        if (!entry.is_object())
            continue;
        auto id = entry.find(identity);
        // The order matters: the id must exist and pass as a string before get_ref reads it.
        // Duplicates are skipped here, before any rebuilding.
        if (id == entry.end() || !id_rule(*id) || kept.contains(id->get_ref<std::string const&>()))
            continue;
        // Copied before take_record, which may move the id's text out of the entry.
        std::string key = id->get<std::string>();
        auto record = take_record(entry, rule);
        if (!record)
            continue;
        // Recorded only after success. Of three entries with one id, where the first fails its
        // rule, the second is kept and the third skipped.
        kept.insert(std::move(key));
        out.push_back(std::move(*record));
    }
    return out;
}

}
