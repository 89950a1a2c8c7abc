/*
 * Edits the category list of a production: add, change, move, remove and reset. The functions take
 * the production by const reference and return a new one, or an equal copy when there is nothing
 * to do. Apart from reset_categories, they expand the stored entries with effective_categories,
 * alter that full list and pass it to stored, which reduces it again to the sparse stored form.
 * Removing a category also moves its elements, so that no tag is left pointing at it.
 */
#include "production/breakdown_support.h"

#include <quillane/text/case_fold.h>
#include <quillane/text/character_class.h>
#include <quillane/text/code_point.h>
#include <quillane/text/collation.h>
#include <quillane/text/utf16.h>

#include <algorithm>
#include <set>

namespace quillane::production {

namespace {

using detail::field;
using detail::list;

// Collapsed twice on purpose: the first pass keeps surplus spaces from using up the length limit,
// and the cut may then end at a space, which the second pass takes care of.
std::string clean_label(std::string_view label)
{
    return collapse_name(text::cut_utf16(collapse_name(label), max_category_label));
}

// The whole effective list, stored in its order: only what differs from the standard is written.
OrderedJson stored(OrderedJson const& production, std::vector<EffectiveCategory> const& categories)
{
    OrderedJson entries = OrderedJson::array();
    for (auto const& category : categories) {
        // The id is written even when nothing else differs, because the position of the entry is
        // what records the order.
        OrderedJson entry = { { "id", category.id } };
        auto known = standard_category(category.id);
        if (category.custom || !known || category.label != known->label)
            entry["label"] = category.label;
        // Compared without regard to case, so "#e53935" on Cast equals the table's "#E53935" and
        // is not stored.
        if (category.custom || !known || text::fold_case_utf16(category.color) != text::fold_case_utf16(known->color))
            entry["color"] = category.color;
        if (category.hidden)
            entry["hidden"] = true;
        entries.push_back(std::move(entry));
    }
    OrderedJson out = production;
    // Passes through the same reader as loaded data, so an edited production and a reloaded one
    // hold their entries in one form.
    out["categories"] = read_category_entries(&entries);
    order_members(out);
    return out == production ? production : out;
}

// "custom:" and the label in lower case, every run of other characters than letters and digits made
// one "_", within the 60 characters the reader allows; a taken id gets a number.
std::string custom_id(std::string_view label, std::vector<EffectiveCategory> const& categories)
{
    // Kept as code points so that the length limit below cuts between characters and not inside a
    // UTF-8 sequence. "Wet / Dry Gear!" becomes "wet_dry_gear": the space, slash and space are one
    // gap, and the closing "!" leaves nothing.
    std::u32string base;
    bool gap = false;
    for (std::size_t at = 0; at < label.size();) {
        text::CodePoint point = text::decode_utf8(label, at);
        at += point.byte_length;
        char32_t lower = text::simple_lower(point.value);
        if (point.valid && lower != U'_' && is_category_word_character(lower)) {
            // The underscore is written only when a further word character arrives, which is why
            // none appears at the start or the end.
            if (gap && !base.empty())
                base += U'_';
            gap = false;
            base += lower;
        } else {
            gap = true;
        }
    }
    // A label such as "!!!" has no usable character, and an empty rest would not be a valid custom
    // id.
    if (base.empty())
        base = U"category";
    auto utf8 = [](std::u32string const& points) {
        std::string out;
        for (char32_t point : points)
            text::append_utf8(out, point);
        return out;
    };
    auto taken = [&](std::string const& id) {
        return std::any_of(categories.begin(), categories.end(), [&](auto const& one) { return one.id == id; });
    };
    std::u32string first = base.substr(0, max_custom_id_characters);
    // The cut may fall just after an underscore, which is dropped so that the id doesn't end in
    // one.
    while (!first.empty() && first.back() == U'_')
        first.pop_back();
    std::string id = "custom:" + utf8(first);
    // Numbers start at 2: if "custom:wet_dry_gear" is taken, "custom:wet_dry_gear_2" is tried,
    // then "_3". Each try cuts the base again from its full length to make room for the suffix, so
    // the whole stays within the limit. The suffix is plain ASCII, so its byte size equals its
    // character count.
    for (int n = 2; taken(id); ++n) {
        std::string suffix = "_" + std::to_string(n);
        std::u32string cut = base.substr(0, max_custom_id_characters - suffix.size());
        while (!cut.empty() && cut.back() == U'_')
            cut.pop_back();
        id = "custom:" + utf8(cut) + suffix;
    }
    return id;
}

}

// Returns the id to use along with the production. An empty label yields "miscellaneous", and a
// label that matches an existing category, hidden ones included, yields that category's id. In
// both cases nothing is added. An invalid colour is replaced by the fallback colour.
CategoryAdded add_category(OrderedJson const& production, std::string_view raw_label, std::string_view color)
{
    std::string label = clean_label(raw_label);
    auto categories = effective_categories(production);
    if (label.empty())
        return { production, "miscellaneous" };
    for (auto const& category : categories) {
        if (detail::same_name(category.label, label))
            return { production, category.id };
    }
    std::string id = custom_id(label, categories);
    categories.push_back({ id, label, is_color(color) ? std::string(color) : std::string(fallback_color), false, true });
    return { stored(production, categories), id };
}

// An argument without a value leaves its field alone, as does a colour that is not valid. An id
// that isn't in the list changes nothing.
OrderedJson change_category(OrderedJson const& production, std::string_view id, std::optional<std::string_view> label,
    std::optional<std::string_view> color, std::optional<bool> hidden)
{
    auto categories = effective_categories(production);
    std::size_t at = category_position(categories, id);
    if (at == categories.size())
        return production;
    auto& category = categories[at];
    // Clearing the label of a standard category brings back its table label. A custom one has no
    // default, so an empty label leaves its name as it was.
    if (label) {
        std::string cleaned = clean_label(*label);
        if (!cleaned.empty())
            category.label = cleaned;
        else if (auto known = standard_category(id))
            category.label = known->label;
    }
    if (color && is_color(*color))
        category.color = *color;
    if (hidden)
        category.hidden = *hidden;
    if (categories == effective_categories(production))
        return production;
    return stored(production, categories);
}

// The position is counted in the list without the moved category. Moving B to 2 in A, B, C, D
// first leaves A, C, D and then gives A, C, B, D. Values out of range are clamped, so -5 means the
// front and 99 the end.
OrderedJson move_category(OrderedJson const& production, std::string_view id, std::int64_t position)
{
    auto categories = effective_categories(production);
    std::size_t at = category_position(categories, id);
    if (at == categories.size())
        return production;
    EffectiveCategory moved = categories[at];
    categories.erase(categories.begin() + static_cast<std::ptrdiff_t>(at));
    std::size_t to = static_cast<std::size_t>(std::clamp<std::int64_t>(position, 0, static_cast<std::int64_t>(categories.size())));
    // Equal indexes mean that the category would go back where it was taken from.
    if (to == at)
        return production;
    categories.insert(categories.begin() + static_cast<std::ptrdiff_t>(to), std::move(moved));
    return stored(production, categories);
}

// Standard categories can't be removed, so their ids return the production as it is.
OrderedJson remove_category(OrderedJson const& production, std::string_view id)
{
    if (!is_custom_category_id(id))
        return production;
    auto categories = effective_categories(production);
    std::size_t at = category_position(categories, id);
    if (at == categories.size())
        return production;
    // Names are gathered from tags and elements, since one may occur in only one of the two lists.
    // The set of keys keeps a name from being moved twice, and the first spelling met is the one
    // used.
    std::vector<std::string> names;
    std::set<std::string> seen;
    auto note = [&](OrderedJson const& record) {
        if (field(record, "category") == id && seen.insert(element_key(id, field(record, "name"))).second)
            names.push_back(field(record, "name"));
    };
    for (auto const& tag : list(production, "tags"))
        note(tag);
    for (auto const& element : list(production, "elements"))
        note(element);
    // The moves are applied one after another, each to the result of the last. The names were
    // collected beforehand, so the lists aren't being walked while they change.
    OrderedJson out = production;
    for (auto const& name : names)
        out = move_element(out, id, name, "miscellaneous");
    categories.erase(categories.begin() + static_cast<std::ptrdiff_t>(at));
    return stored(out, categories);
}

// Drops what was changed on standard categories, their order included. Custom ones keep their id,
// label and colour and their order among themselves, but not the hidden flag, so they become
// visible again.
OrderedJson reset_categories(OrderedJson const& production)
{
    if (!production.contains("categories"))
        return production;
    OrderedJson custom = OrderedJson::array();
    for (auto const& category : effective_categories(production)) {
        if (category.custom)
            custom.push_back({ { "id", category.id }, { "label", category.label }, { "color", category.color } });
    }
    OrderedJson out = production;
    // Without custom categories the key is removed altogether, which effective_categories reads as
    // the plain standard table.
    if (custom.empty())
        out.erase("categories");
    else
        out["categories"] = read_category_entries(&custom);
    return out == production ? production : out;
}

}
