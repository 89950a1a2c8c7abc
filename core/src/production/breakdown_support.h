#pragma once

#include <quillane/production/breakdown.h>

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// What the breakdown's operations share: reading fields of records, names compared without case, and
// one matcher that finds many names in a text in a single pass.
namespace quillane::production::detail {

/// A text field of a record, or the empty text.
std::string const& field(OrderedJson const& record, std::string_view name);

/// The list member of the record (an empty one when absent).
OrderedJson const& list(OrderedJson const& production, std::string_view member);

/// Names equal when case is ignored.
bool same_name(std::string_view a, std::string_view b);

/// Whether a UTF-16 unit is a letter or digit of any script for matching whole words.
bool is_word_unit(char16_t);

/// Finds literal terms in a text, ignoring case, where a match is neither preceded nor followed by a
/// letter or digit. Terms are indexed by their first word, so a text is walked once whatever the
/// number of terms.
class TermMatcher {
public:
    /// Adds a term (its text in UTF-8) with a payload the caller chooses; shorter than `min_units`
    /// UTF-16 code units, it is ignored.
    void add(std::string_view term, std::size_t payload, std::size_t min_units);

    bool empty() const { return m_empty; }

    /// Calls `found(start, end, payload)` for every match in `folded` (a text folded by `fold_case`),
    /// in order of position; several terms may match at one position. Return false to stop.
    void find(std::u16string_view folded, std::function<bool(std::size_t, std::size_t, std::size_t)> const& found) const;

private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::u16string_view text) const { return std::hash<std::u16string_view> {}(text); }
    };
    template<typename Value>
    using ByText = std::unordered_map<std::u16string, Value, TextHash, std::equal_to<>>;

    // The terms that start with one word, by their whole text; a position is tried once per length,
    // so a thousand names that share their first word cost a few lookups, not a thousand compares.
    struct Bucket {
        std::vector<std::size_t> lengths;
        ByText<std::vector<std::size_t>> payloads;
    };
    ByText<Bucket> m_by_first_word;
    // Terms that don't start with a letter or digit, tried everywhere (only ever a handful).
    std::vector<std::pair<std::u16string, std::size_t>> m_others;
    bool m_empty = true;
};

/// The tag made for a scene: id "tag_" and a short tail.
OrderedJson make_tag(Environment&, std::string_view scene_id, std::string_view category, std::string_view name);

/// Adds what comes with the new tags (by "comes with" links), in at most 5,000 steps, within the tag
/// limit. Returns the number added and counts what the limit left out.
std::size_t apply_comes_with(OrderedJson& production, std::vector<OrderedJson> queue, Environment&, std::size_t& left_out);

/// Whether the scene has a tag of that category whose name equals `name` ignoring case.
bool scene_has_tag(OrderedJson const& production, std::string_view scene_id, std::string_view category,
    std::string_view name);

/// The flags of every scene that has any, by scene id, as bits in the standard order: one pass over
/// the record however many scenes ask.
std::unordered_map<std::string, std::uint16_t> flags_by_scene(OrderedJson const& production);

/// The element of a key, or nothing.
OrderedJson const* element_of(OrderedJson const& production, std::string_view key);

}
