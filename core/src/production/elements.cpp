/*
 * Edits the element records and tags of a production and lists them as a catalogue. Each edit
 * leaves its input alone and gives back a new production, or one equal to the input when the
 * request is refused or changes nothing. Records and tags are matched by element key, made from
 * category and name, so an element may exist through its tags alone, without a record. Updated,
 * merged and newly linked records pass through the record rules before they are stored, and
 * merging, renaming and moving change tags and records together.
 */
#include "production/breakdown_support.h"
#include "production/record_rules.h"

#include <quillane/production/record_ids.h>
#include <quillane/text/collation.h>
#include <quillane/text/utf16.h>

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace quillane::production {

namespace {

using detail::field;
using detail::list;

std::optional<std::size_t> element_position(OrderedJson const& production, std::string_view key)
{
    auto const& elements = list(production, "elements");
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (element_key(field(elements[i], "category"), field(elements[i], "name")) == key)
            return i;
    }
    return std::nullopt;
}

OrderedJson categories_of(OrderedJson const& production)
{
    return list(production, "categories");
}

// The element as the reader would keep it; nothing when it would be dropped or lose a field.
std::optional<OrderedJson> clean_element(OrderedJson const& production, OrderedJson const& element)
{
    auto clean = rules::read_record(element, rules::element_rule(categories_of(production)));
    if (!clean)
        return std::nullopt;
    // Only the presence of each field is tested here, not its value. An array of flags may vanish
    // without the edit being refused; another field that vanishes refuses it.
    for (auto const& [name, value] : element.items()) {
        if (!clean->contains(name) && !(name == "flags" && value.is_array()))
            return std::nullopt;
    }
    return clean;
}

// Null, an empty string and an empty array count as empty; 0, false and an empty object do not.
bool is_empty_value(OrderedJson const& value)
{
    return value.is_null() || (value.is_string() && value.get_ref<std::string const&>().empty())
        || (value.is_array() && value.empty());
}

// Appends a collapsed alias unless it is blank, names the target itself or is already listed, so
// the first spelling to arrive is kept.
void add_alias(OrderedJson& aliases, std::string_view alias, std::string_view target)
{
    std::string name = collapse_name(alias);
    if (name.empty() || detail::same_name(name, target))
        return;
    for (auto const& one : aliases) {
        if (detail::same_name(one.get<std::string>(), name))
            return;
    }
    aliases.push_back(name);
}

}

// Writes the given fields on to one element, creating its record when there is none. Fields that
// are not given stay as they are. If clean_element refuses the result, none of the fields are
// applied.
OrderedJson update_element(OrderedJson const& production, std::string_view category, std::string_view name,
    OrderedJson const& fields, Environment& environment)
{
    std::string collapsed = collapse_name(name);
    if (collapsed.empty() || !fields.is_object() || !is_known_category(categories_of(production), category))
        return production;
    auto at = element_position(production, element_key(category, collapsed));
    OrderedJson element = at ? production["elements"][*at]
                             : OrderedJson { { "id", short_id(environment, "el") }, { "category", category }, { "name", collapsed } };
    for (auto const& [key, value] : fields.items()) {
        // Category and name make up the key that ties the record to its tags, so they cannot be
        // changed here; rename_element and move_element change them along with the tags.
        if (key == "id" || key == "category" || key == "name")
            continue;
        // An empty value is a request to clear: { "vendor": "", "cost": 40 } removes the vendor
        // and sets the cost.
        if (is_empty_value(value))
            element.erase(key);
        else
            element[key] = value;
    }
    auto clean = clean_element(production, element);
    if (!clean || (at && *clean == production["elements"][*at]))
        return production;
    OrderedJson out = production;
    if (at)
        out["elements"][*at] = std::move(*clean);
    else
        out["elements"].push_back(std::move(*clean));
    return out;
}

// Folds the named elements into the target within one category. Tags are rewritten first, then the
// records are joined into one, which is placed at the end of the list. A record is made even when
// the target and the sources had only tags.
OrderedJson merge_elements(OrderedJson const& production, std::string_view category, std::vector<std::string> const& names,
    std::string_view raw_target, Environment& environment)
{
    std::string target = collapse_name(raw_target);
    if (target.empty() || text::utf16_length(target) > 200)
        return production;
    std::string target_key = element_key(category, target);
    std::vector<std::string> source_keys;
    for (auto const& name : names) {
        std::string key = element_key(category, name);
        if (key != target_key && !collapse_name(name).empty()
            && std::find(source_keys.begin(), source_keys.end(), key) == source_keys.end())
            source_keys.push_back(key);
    }
    if (source_keys.empty())
        return production;
    auto is_source = [&](std::string const& key) {
        return std::find(source_keys.begin(), source_keys.end(), key) != source_keys.end();
    };

    OrderedJson out = production;
    // Filled from all tags before any is rewritten, so a source tag that stands before the
    // target's own tag in the same scene is still seen as a duplicate.
    std::unordered_set<std::string> scenes_with_target;
    for (auto const& tag : list(production, "tags")) {
        if (element_key(field(tag, "category"), field(tag, "name")) == target_key)
            scenes_with_target.insert(field(tag, "sceneId"));
    }
    OrderedJson tags = OrderedJson::array();
    for (auto const& tag : list(production, "tags")) {
        if (!is_source(element_key(field(tag, "category"), field(tag, "name")))) {
            tags.push_back(tag);
            continue;
        }
        std::string const& scene = field(tag, "sceneId");
        // A tag with a blockId is kept even when the scene already has the target.
        if (scenes_with_target.contains(scene) && !tag.contains("blockId"))
            continue;
        OrderedJson renamed = tag;
        renamed["name"] = target;
        // In a scene without the target, two source tags without a blockId thus leave one: the
        // first is renamed and the second dropped.
        scenes_with_target.insert(scene);
        tags.push_back(std::move(renamed));
    }
    out["tags"] = std::move(tags);

    OrderedJson merged = OrderedJson::object();
    std::optional<OrderedJson> first_source;
    OrderedJson elements = OrderedJson::array();
    OrderedJson aliases = OrderedJson::array();
    std::optional<OrderedJson> target_element;
    for (auto const& element : list(production, "elements")) {
        std::string key = element_key(field(element, "category"), field(element, "name"));
        if (key == target_key) {
            target_element = element;
            continue;
        }
        if (!is_source(key)) {
            elements.push_back(element);
            continue;
        }
        if (!first_source)
            first_source = element;
        for (auto const& [name, value] : element.items()) {
            if (name != "id" && name != "category" && name != "name")
                merged[name] = value;
        }
    }
    // The base wins over the values gathered from the sources. With vendors "X" and "Y" on two
    // sources, a target record without a vendor gets "Y", the later one; with no target record the
    // first source is the base and "X" stays. The id also comes from the base.
    OrderedJson base = target_element ? *target_element
        : first_source                ? *first_source
                                      : OrderedJson { { "id", short_id(environment, "el") }, { "category", category } };
    base["name"] = target;
    for (auto const& [name, value] : base.items())
        merged[name] = value;
    // The target's own aliases go in first because the list is cut to 20 from the end.
    if (target_element && target_element->contains("aliases")) {
        for (auto const& alias : (*target_element)["aliases"])
            add_alias(aliases, alias.get<std::string>(), target);
    }
    for (auto const& name : names) {
        add_alias(aliases, name, target);
        if (auto const* source = detail::element_of(production, element_key(category, name)); source && element_key(category, name) != target_key) {
            add_alias(aliases, field(*source, "name"), target);
            if (source->contains("aliases")) {
                for (auto const& alias : (*source)["aliases"])
                    add_alias(aliases, alias.get<std::string>(), target);
            }
        }
    }
    if (aliases.size() > 20)
        aliases.erase(aliases.begin() + 20, aliases.end());
    // merged may already hold aliases copied from a source, so an empty list must be erased
    // explicitly, not just skipped.
    if (aliases.empty())
        merged.erase("aliases");
    else
        merged["aliases"] = std::move(aliases);
    // Fields in the order of the element's table, as the reader writes them.
    auto clean = rules::read_record(merged, rules::element_rule(categories_of(production)));
    if (!clean)
        return production;
    elements.push_back(std::move(*clean));
    out["elements"] = std::move(elements);
    return out;
}

// A rename is a merge with one source, so the old name becomes an alias, and an element already
// under the new name absorbs the old one. Names with the same key change nothing.
OrderedJson rename_element(OrderedJson const& production, std::string_view category, std::string_view old_name,
    std::string_view new_name, Environment& environment)
{
    if (collapse_name(new_name).empty() || element_key(category, old_name) == element_key(category, new_name))
        return production;
    return merge_elements(production, category, { std::string(old_name) }, new_name, environment);
}

// Moves an element to another category with its tags, its record and the links that point to it.
// Where the destination already has a record of that name, the two are joined and the
// destination's values win.
OrderedJson move_element(OrderedJson const& production, std::string_view from, std::string_view raw_name, std::string_view to)
{
    std::string name = collapse_name(raw_name);
    if (name.empty() || from == to || !is_known_category(categories_of(production), to))
        return production;
    std::string old_key = element_key(from, name);
    std::string new_key = element_key(to, name);
    OrderedJson out = production;

    std::unordered_set<std::string> scenes_with_new;
    for (auto const& tag : list(production, "tags")) {
        if (element_key(field(tag, "category"), field(tag, "name")) == new_key)
            scenes_with_new.insert(field(tag, "sceneId"));
    }
    OrderedJson tags = OrderedJson::array();
    bool changed = false;
    for (auto const& tag : list(production, "tags")) {
        if (element_key(field(tag, "category"), field(tag, "name")) != old_key) {
            tags.push_back(tag);
            continue;
        }
        changed = true;
        // A scene that already has the element under the new category drops the old tag. Moved
        // tags are not added to the set, so several old tags in another scene all move.
        if (scenes_with_new.contains(field(tag, "sceneId")))
            continue;
        OrderedJson moved = tag;
        moved["category"] = to;
        tags.push_back(std::move(moved));
    }
    out["tags"] = std::move(tags);

    auto old_at = element_position(production, old_key);
    auto new_at = element_position(production, new_key);
    if (old_at) {
        changed = true;
        OrderedJson moved = production["elements"][*old_at];
        if (new_at) {
            OrderedJson kept = production["elements"][*new_at];
            OrderedJson aliases = kept.contains("aliases") ? kept["aliases"] : OrderedJson::array();
            // Only gaps are filled from the old record; its aliases are added after the kept ones,
            // and the list is cut to 20.
            for (auto const& [key, value] : moved.items()) {
                if (key == "aliases") {
                    for (auto const& alias : value)
                        add_alias(aliases, alias.get<std::string>(), field(kept, "name"));
                } else if (!kept.contains(key)) {
                    kept[key] = value;
                }
            }
            if (aliases.size() > 20)
                aliases.erase(aliases.begin() + 20, aliases.end());
            if (!aliases.empty())
                kept["aliases"] = std::move(aliases);
            auto clean = rules::read_record(kept, rules::element_rule(categories_of(production)));
            // The joined record is stored before the erase, which shifts the positions behind
            // old_at and could make new_at point elsewhere. If the rules refuse it, the
            // destination's record stays as it was and the old one still goes.
            out["elements"][*new_at] = clean ? *clean : production["elements"][*new_at];
            out["elements"].erase(out["elements"].begin() + static_cast<std::ptrdiff_t>(*old_at));
        } else {
            out["elements"][*old_at]["category"] = to;
        }
    }
    // A link is kept on the record of the element that links, so all records are searched. A link
    // to the old key is enough by itself to count as a change.
    for (auto& element : out["elements"]) {
        if (!element.contains("links"))
            continue;
        for (auto& link : element["links"]) {
            if (element_key(field(link, "category"), field(link, "name")) == old_key) {
                link["category"] = to;
                changed = true;
            }
        }
    }
    return changed ? out : production;
}

// Records that one element comes with another; the link is stored on the first one only. Blank
// names, unknown categories and a link to itself are refused. Tagging, when asked for, follows
// once the link is in place.
Tagged link_elements(OrderedJson const& production, ElementRef const& element, ElementRef const& linked, bool tag_existing,
    Environment& environment)
{
    Tagged unchanged { production, 0, 0 };
    std::string name = collapse_name(element.name);
    std::string linked_name = collapse_name(linked.name);
    std::string key = element_key(element.category, name);
    if (name.empty() || linked_name.empty() || key == element_key(linked.category, linked_name)
        || !is_known_category(categories_of(production), element.category)
        || !is_known_category(categories_of(production), linked.category))
        return unchanged;
    auto at = element_position(production, key);
    OrderedJson record = at ? production["elements"][*at]
                            : OrderedJson { { "id", short_id(environment, "el") }, { "category", element.category }, { "name", name } };
    OrderedJson links = record.contains("links") ? record["links"] : OrderedJson::array();
    // An existing link returns early, before any tagging, even when tag_existing is set.
    for (auto const& link : links) {
        if (element_key(field(link, "category"), field(link, "name")) == element_key(linked.category, linked_name))
            return unchanged;
    }
    if (links.size() >= 50)
        return unchanged;
    links.push_back({ { "category", linked.category }, { "name", linked_name } });
    record["links"] = std::move(links);
    auto clean = clean_element(production, record);
    if (!clean)
        return unchanged;
    Tagged out { production, 0, 0 };
    if (at)
        out.production["elements"][*at] = std::move(*clean);
    else
        out.production["elements"].push_back(std::move(*clean));
    if (!tag_existing)
        return out;
    std::vector<OrderedJson> tags;
    for (auto const& tag : list(production, "tags")) {
        if (element_key(field(tag, "category"), field(tag, "name")) == key)
            tags.push_back(tag);
    }
    out.added = detail::apply_comes_with(out.production, std::move(tags), environment, out.left_out);
    return out;
}

OrderedJson unlink_elements(OrderedJson const& production, ElementRef const& element, ElementRef const& linked)
{
    auto at = element_position(production, element_key(element.category, element.name));
    if (!at || !production["elements"][*at].contains("links"))
        return production;
    OrderedJson const& links = production["elements"][*at]["links"];
    OrderedJson kept = OrderedJson::array();
    std::string unwanted = element_key(linked.category, linked.name);
    for (auto const& link : links) {
        if (element_key(field(link, "category"), field(link, "name")) != unwanted)
            kept.push_back(link);
    }
    if (kept.size() == links.size())
        return production;
    OrderedJson out = production;
    if (kept.empty())
        out["elements"][*at].erase("links");
    else
        out["elements"][*at]["links"] = std::move(kept);
    return out;
}

// Joins records and tags into one entry per key, then numbers the cast and sorts. The steps depend
// on their order: scenes must be sorted before cast members are compared, and numbering must
// finish before the final sort.
std::vector<CatalogueEntry> catalogue(OrderedJson const& production, SceneList const& scenes, std::optional<std::string_view> category)
{
    std::unordered_map<std::string, std::size_t> scene_position;
    for (std::size_t i = 0; i < scenes.size(); ++i)
        scene_position.emplace(scenes[i].id, i);
    std::vector<CatalogueEntry> entries;
    std::unordered_map<std::string, std::size_t> by_key;
    // The reference returned is good only until the next new entry, because adding one may move
    // the vector's storage.
    auto entry_of = [&](std::string const& entry_category, std::string const& name) -> CatalogueEntry& {
        std::string key = element_key(entry_category, name);
        auto found = by_key.find(key);
        if (found != by_key.end())
            return entries[found->second];
        by_key.emplace(key, entries.size());
        entries.push_back({ entry_category, collapse_name(name), std::nullopt, {}, 0, std::nullopt, std::nullopt, false });
        return entries.back();
    };
    for (auto const& element : list(production, "elements")) {
        if (category && field(element, "category") != *category)
            continue;
        entry_of(field(element, "category"), field(element, "name")).record = element;
    }
    for (auto const& tag : list(production, "tags")) {
        if (category && field(tag, "category") != *category)
            continue;
        auto scene = scene_position.find(field(tag, "sceneId"));
        if (scene == scene_position.end())
            continue;
        CatalogueEntry& entry = entry_of(field(tag, "category"), field(tag, "name"));
        if (std::find(entry.scenes.begin(), entry.scenes.end(), scene->second) == entry.scenes.end())
            entry.scenes.push_back(scene->second);
        if (tag.contains("quantity")) {
            // Keeps the largest quantity on a single tag, not a sum: tags of 2 and 5 give 5.
            auto quantity = tag["quantity"].get<std::int64_t>();
            if (!entry.quantity || quantity > *entry.quantity)
                entry.quantity = quantity;
        }
    }
    std::set<std::int64_t> used;
    for (auto& entry : entries) {
        // Each scene is in the list once, so its eighths count once however many tags it has.
        // Sorting puts the earliest scene in front for the cast order below.
        std::sort(entry.scenes.begin(), entry.scenes.end());
        for (std::size_t scene : entry.scenes)
            entry.eighths += scenes[scene].eighths;
        if (entry.record && entry.record->contains("number") && !field(*entry.record, "number").empty()) {
            entry.number = field(*entry.record, "number");
            if (entry.category == "cast") {
                // Only a whole positive number is reserved: "7" keeps 7 from being handed out,
                // while "7A" reserves nothing.
                char* end = nullptr;
                long long value = std::strtoll(entry.number->c_str(), &end, 10);
                if (end && *end == '\0' && value > 0)
                    used.insert(value);
            }
        }
    }
    // These point into entries, so entries must not grow or be reordered until the numbers are
    // set.
    std::vector<CatalogueEntry*> cast;
    for (auto& entry : entries) {
        if (entry.category == "cast" && !entry.number && !entry.scenes.empty())
            cast.push_back(&entry);
    }
    std::stable_sort(cast.begin(), cast.end(), [](CatalogueEntry const* a, CatalogueEntry const* b) {
        if (a->scenes.size() != b->scenes.size())
            return a->scenes.size() > b->scenes.size();
        return a->scenes.front() < b->scenes.front();
    });
    // With 2 in use, three unnumbered members with 9, 5 and 5 scenes get 1, 3 and 4; the earlier
    // first scene settles the tie.
    std::int64_t next = 1;
    for (auto* entry : cast) {
        while (used.contains(next))
            ++next;
        entry->number = std::to_string(next);
        entry->number_assigned = true;
        used.insert(next);
    }
    auto order = effective_categories(production);
    auto numeric = [](std::optional<std::string> const& number) -> std::optional<double> {
        if (!number)
            return std::nullopt;
        char* end = nullptr;
        double value = std::strtod(number->c_str(), &end);
        return end && *end == '\0' && !number->empty() ? std::optional<double>(value) : std::nullopt;
    };
    // Within cast, plain numbers go first by value, so "2" is before "10"; "7A" and missing
    // numbers follow, by name.
    std::stable_sort(entries.begin(), entries.end(), [&](CatalogueEntry const& a, CatalogueEntry const& b) {
        std::size_t pa = category_position(order, a.category);
        std::size_t pb = category_position(order, b.category);
        if (pa != pb)
            return pa < pb;
        if (a.category == "cast") {
            auto na = numeric(a.number);
            auto nb = numeric(b.number);
            if (na.has_value() != nb.has_value())
                return na.has_value();
            if (na && *na != *nb)
                return *na < *nb;
        }
        return text::name_less(a.name, b.name);
    });
    return entries;
}

}
