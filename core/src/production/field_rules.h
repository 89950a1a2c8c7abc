#pragma once

#include <quillane/text/json_limits.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

// The rules the production and budget readers check field by field. A rule takes a stored value and
// answers the clean value to keep, or nothing when the value fails; a record is rebuilt from the
// fields of its table only, so anything else it carried is left behind.
namespace quillane::production::rules {

using text::OrderedJson;

/// A field's rule: a value that passes as it is is kept as it is (and moved, not copied, out of a
/// value the reader may take apart); one that can be cleaned (a whole number written as 3.0, a list
/// with bad entries) is rebuilt; anything else fails.
class Rule {
public:
    using Check = std::function<bool(OrderedJson const&)>;
    using Clean = std::function<std::optional<OrderedJson>(OrderedJson const&)>;

    Rule() = default;
    template<typename Function>
        requires std::is_invocable_r_v<std::optional<OrderedJson>, Function, OrderedJson const&>
    Rule(Function clean)
        : m_clean(std::move(clean))
    {
    }

    /// A rule that only checks.
    static Rule checking(Check check, Clean clean = {})
    {
        Rule rule;
        rule.m_check = std::move(check);
        rule.m_clean = std::move(clean);
        return rule;
    }

    /// The clean value, or nothing when it fails.
    std::optional<OrderedJson> operator()(OrderedJson const& value) const;
    /// The same, moving the value out when it passes as it is.
    std::optional<OrderedJson> take(OrderedJson& value) const;

private:
    Check m_check;
    Clean m_clean;
};

struct Field {
    std::string_view name;
    Rule rule;
    bool required = false;
};

/// Runs after the fields: may finish the record (a pair kept together) or refuse it (false).
using Finish = std::function<bool(OrderedJson&)>;

struct RecordRule {
    std::vector<Field> fields;
    Finish finish = {};
};

Field required(std::string_view name, Rule);
Field optional(std::string_view name, Rule);

/// A text of at most `max` UTF-16 code units (empty allowed).
Rule text(std::size_t max);
/// The same, but not blank.
Rule non_blank_text(std::size_t max);
/// A record id: 1 to 128 characters.
Rule record_id();
Rule one_of(std::initializer_list<std::string_view> values);
/// A whole number from `min` to `max` (a number written with a fraction of zero counts).
Rule integer(std::int64_t min, std::int64_t max);
/// A finite number from `min` to `max`; `below_max` leaves `max` itself out.
Rule number(double min, double max, bool below_max = false);
Rule boolean();
/// Only `true`; false reads as absent.
Rule only_true();
/// "YYYY-MM-DD".
Rule calendar_date();
/// "7:05", "17:30".
Rule clock_time();
/// "HH:MM:SS:FF" or "HH:MM:SS;FF", minutes and seconds below 60, frames below 24.
Rule timecode();
/// A date and time that parses (an instant as the web writes it, or its other forms).
Rule date_time();
/// "data:image/png;base64,…" (or jpeg, webp) of at most `max` characters, base-64 alphabet only.
Rule image_data_url(std::size_t max);
/// The valid entries of a list of at most `keep` entries: the first `consider` are tried, failing
/// ones dropped, and the first `keep` that pass are kept. An empty result fails, so an optional list
/// left empty is absent.
Rule list_of(Rule entry, std::size_t keep, std::size_t consider = SIZE_MAX);
/// The same, but an empty list is kept (for lists that are always present).
Rule list_or_empty(Rule entry, std::size_t keep, std::size_t consider = SIZE_MAX);
/// An object rebuilt by its own fields.
Rule object(RecordRule const&);
/// Pictures: up to 12 image items.
Rule images();

/// The record rebuilt from the fields of its rule, or nothing when a required field fails.
std::optional<OrderedJson> read_record(OrderedJson const& value, RecordRule const&);
/// The same, taking the fields out of the value.
std::optional<OrderedJson> take_record(OrderedJson& value, RecordRule const&);

/// The frame every collection is read with: the first `consider` entries of a list, objects only,
/// the identity field a record id not yet kept, then the record's own rule. The first valid record
/// of an id wins; one that fails leaves its id free.
/// The entries' fields are taken out of the value.
std::vector<OrderedJson> read_collection(OrderedJson* value, RecordRule const&, std::size_t consider = 5'000,
    std::string_view identity = "id");

}
