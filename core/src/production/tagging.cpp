/*
 * Adds, edits and removes tags in a production held as JSON. Each operation takes the production
 * as const and returns a new one, handing back an equal copy when the input is refused or nothing
 * changes. The adding functions check their input, build tags and pass them to add_tags(), which
 * applies the limit and then whatever comes with the new tags. Tagging one scene may be followed
 * by tag_everywhere(), which must run on the result of the first step so that it sees the tag just
 * made.
 */
#include "production/breakdown_support.h"

#include <quillane/text/case_fold.h>
#include <quillane/text/utf16.h>
#include <quillane/text/whitespace.h>

#include <cmath>
#include <unordered_set>

namespace quillane::production {

namespace {

using detail::field;
using detail::list;
using script::BlockType;

OrderedJson with_range(OrderedJson tag, std::string_view block_id, std::size_t start, std::size_t end)
{
    tag["blockId"] = block_id;
    tag["range"] = { { "start", start }, { "end", end } };
    return tag;
}

// Adds the new tags, then what comes with them, all within the tag limit.
Tagged add_tags(OrderedJson const& production, std::vector<OrderedJson> tags, Environment& environment)
{
    Tagged out { production, 0, 0 };
    if (tags.empty())
        return out;
    std::vector<OrderedJson> added;
    // A full list does not end the loop, so each tag that finds no room is counted in left_out.
    // Those that fit are also gathered in added, because apply_comes_with() is handed the new
    // tags.
    for (auto& tag : tags) {
        if (out.production["tags"].size() >= max_tags) {
            ++out.left_out;
            continue;
        }
        out.production["tags"].push_back(tag);
        added.push_back(std::move(tag));
    }
    out.added = added.size();
    out.added += detail::apply_comes_with(out.production, std::move(added), environment, out.left_out);
    return out;
}

// The second result must have been computed from first.production: its production replaces the
// first one and already holds those tags, while the counts are summed.
Tagged chain(Tagged first, Tagged const& then)
{
    first.production = then.production;
    first.added += then.added;
    first.left_out += then.left_out;
    return first;
}

}

Tagged tag_selection(OrderedJson const& production, ScriptView script, Selection const& selection,
    std::string_view category, bool all_scenes, Environment& environment)
{
    Tagged unchanged { production, 0, 0 };
    auto const& blocks = script.document.blocks;
    auto at = script::find_block(blocks, selection.block_id);
    if (!at || !is_known_category(list(production, "categories"), category))
        return unchanged;
    auto scene = scene_starts(blocks)[*at];
    if (!scene)
        return unchanged;
    std::string const& text = blocks[*at]->text;
    std::size_t length = text::utf16_length(text);
    // Clamping end to the text and then start to end keeps the two in order and within the text. A
    // selection of 15 to 20 in ten units becomes 10 to 10, and a selection with an empty name is
    // refused below.
    std::size_t end = std::min(selection.end, length);
    std::size_t start = std::min(selection.start, end);
    std::string name = collapse_name(text::utf16_slice(text, start, end));
    if (name.empty() || text::utf16_length(name) > max_selected_name)
        return unchanged;
    std::string const& scene_id = blocks[*scene]->id;
    // A scene that already has the tag ends the call here, even when all_scenes is set.
    if (detail::scene_has_tag(production, scene_id, category, name))
        return unchanged;
    Tagged tagged = add_tags(production,
        { with_range(detail::make_tag(environment, scene_id, category, name), selection.block_id, start, end) },
        environment);
    if (!all_scenes)
        return tagged;
    // The first result is copied into chain(), not moved: the order in which arguments are
    // evaluated is unspecified, and a move could empty the production before tag_everywhere()
    // reads it.
    return chain(tagged, tag_everywhere(tagged.production, script, category, name, environment));
}

Tagged tag_by_name(OrderedJson const& production, ScriptView script, std::string_view scene_id,
    std::string_view category, std::string_view raw_name, bool every_scene, Environment& environment)
{
    Tagged unchanged { production, 0, 0 };
    std::string name = collapse_name(raw_name);
    if (name.empty() || text::utf16_length(name) > 200 || !is_known_category(list(production, "categories"), category))
        return unchanged;
    // No block is searched, so the tag gets no position, and the scene id has to be checked
    // against the script directly.
    bool in_list = std::any_of(script.scenes.begin(), script.scenes.end(), [&](auto const& scene) { return scene.id == scene_id; });
    if (!in_list || detail::scene_has_tag(production, scene_id, category, name))
        return unchanged;
    Tagged tagged = add_tags(production, { detail::make_tag(environment, scene_id, category, name) }, environment);
    if (!every_scene)
        return tagged;
    return chain(tagged, tag_everywhere(tagged.production, script, category, name, environment));
}

// Gives each scene that lacks the element one tag, placed at the first match in its blocks. The
// tag carries the given name even when an alias was what matched.
Tagged tag_everywhere(OrderedJson const& production, ScriptView script, std::string_view category,
    std::string_view raw_name, Environment& environment)
{
    Tagged unchanged { production, 0, 0 };
    std::string name = collapse_name(raw_name);
    if (name.empty() || text::utf16_length(name) > 200 || !is_known_category(list(production, "categories"), category))
        return unchanged;
    std::string key = element_key(category, name);
    detail::TermMatcher terms;
    terms.add(name, 0, 2);
    if (auto const* element = detail::element_of(production, key); element && element->contains("aliases")) {
        for (auto const& alias : (*element)["aliases"])
            terms.add(alias.get<std::string>(), 0, 2);
    }
    if (terms.empty())
        return unchanged;
    // Holds the scenes that already have the element under its key, and later those tagged in this
    // call; both are passed over.
    std::unordered_set<std::string> done;
    for (auto const& tag : list(production, "tags")) {
        if (element_key(field(tag, "category"), field(tag, "name")) == key)
            done.insert(field(tag, "sceneId"));
    }
    auto const& blocks = script.document.blocks;
    auto starts = scene_starts(blocks);
    std::vector<OrderedJson> tags;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        auto const& block = *blocks[i];
        if (!starts[i] || block.type == BlockType::SceneHeading || block.type == BlockType::Transition)
            continue;
        std::string const& scene_id = blocks[*starts[i]]->id;
        if (done.contains(scene_id))
            continue;
        std::u16string folded = text::fold_case_utf16(block.text);
        // A cue is searched only up to its parenthesis and the white space before it, so ANNA
        // (V.O.) is read as anna. Cutting the tail leaves the offsets of what remains unchanged.
        if (block.type == BlockType::Character) {
            std::size_t paren = folded.find(u'(');
            if (paren != std::u16string::npos) {
                while (paren > 0 && text::is_white_space(folded[paren - 1]))
                    --paren;
                folded.resize(paren);
            }
        }
        std::optional<TagRange> first;
        terms.find(folded, [&](std::size_t start, std::size_t end, std::size_t) {
            first = TagRange { start, end };
            return false;
        });
        if (!first)
            continue;
        done.insert(scene_id);
        tags.push_back(with_range(detail::make_tag(environment, scene_id, category, name), block.id, first->start, first->end));
    }
    return add_tags(production, std::move(tags), environment);
}

// Removes this one tag and no others; an unknown id gives back the production unchanged.
OrderedJson remove_tag(OrderedJson const& production, std::string_view tag_id)
{
    auto const& tags = list(production, "tags");
    for (std::size_t i = 0; i < tags.size(); ++i) {
        if (field(tags[i], "id") == tag_id) {
            OrderedJson out = production;
            out["tags"].erase(out["tags"].begin() + static_cast<std::ptrdiff_t>(i));
            return out;
        }
    }
    return production;
}

OrderedJson remove_everywhere(OrderedJson const& production, std::string_view category, std::string_view name)
{
    std::string key = element_key(category, name);
    // Made an array from the start, so that removing the last tag stores an empty list rather than
    // null.
    OrderedJson kept = OrderedJson::array();
    for (auto const& tag : list(production, "tags")) {
        if (element_key(field(tag, "category"), field(tag, "name")) != key)
            kept.push_back(tag);
    }
    if (kept.size() == list(production, "tags").size())
        return production;
    OrderedJson out = production;
    out["tags"] = std::move(kept);
    return out;
}

// Sets both values at once: a missing quantity or note clears the stored one rather than leaving
// it.
OrderedJson set_quantity_and_note(OrderedJson const& production, std::string_view tag_id, std::optional<double> quantity,
    std::optional<std::string> note)
{
    auto const& tags = list(production, "tags");
    for (std::size_t i = 0; i < tags.size(); ++i) {
        if (field(tags[i], "id") != tag_id)
            continue;
        OrderedJson tag = tags[i];
        // Rounds to the nearest whole number: 2.5 is stored as 3, while 0.4 becomes 0 and clears
        // the quantity, as do a missing and a non-finite value.
        std::int64_t whole = quantity && std::isfinite(*quantity) ? std::llround(*quantity) : 0;
        if (whole >= 1)
            tag["quantity"] = std::min<std::int64_t>(whole, 99'999);
        else
            tag.erase("quantity");
        // A note of white space only is cleared like a missing one. Trimming comes before the cut,
        // so outer spaces do not use up the 200 units.
        std::string trimmed = note ? text::trim(*note) : std::string();
        if (trimmed.empty())
            tag.erase("note");
        else
            tag["note"] = std::string(text::cut_utf16(trimmed, 200));
        if (tag == tags[i])
            return production;
        OrderedJson out = production;
        out["tags"][i] = std::move(tag);
        return out;
    }
    return production;
}

OrderedJson keep_tag_without_position(OrderedJson const& production, std::string_view tag_id)
{
    auto const& tags = list(production, "tags");
    for (std::size_t i = 0; i < tags.size(); ++i) {
        // A tag with neither field is passed over, so the call ends with the production unchanged.
        if (field(tags[i], "id") != tag_id || (!tags[i].contains("blockId") && !tags[i].contains("range")))
            continue;
        OrderedJson out = production;
        out["tags"][i].erase("blockId");
        out["tags"][i].erase("range");
        return out;
    }
    return production;
}

Tagged accept_suggestions(OrderedJson const& production, std::vector<Suggestion> const& suggestions, Environment& environment)
{
    std::unordered_set<std::string> present;
    auto present_key = [](std::string_view scene, std::string_view category, std::string_view name) {
        return std::string(scene) + "\n" + element_key(category, name);
    };
    for (auto const& tag : list(production, "tags"))
        present.insert(present_key(field(tag, "sceneId"), field(tag, "category"), field(tag, "name")));
    std::vector<OrderedJson> tags;
    for (auto const& suggestion : suggestions) {
        std::string name = collapse_name(suggestion.name);
        if (name.empty() || text::utf16_length(name) > 200 || suggestion.scene_id.empty()
            || text::utf16_length(suggestion.scene_id) > 128 || !is_known_category(list(production, "categories"), suggestion.category))
            continue;
        // The insert catches duplicates within the batch as well as tags already present, and the
        // key uses the collapsed name that will be stored.
        if (!present.insert(present_key(suggestion.scene_id, suggestion.category, name)).second)
            continue;
        OrderedJson tag = detail::make_tag(environment, suggestion.scene_id, suggestion.category, name);
        // An unusable position does not cost the suggestion: with a missing block or range, a
        // reversed range or one past the limit, the tag is still added, but without a place.
        if (suggestion.block_id && suggestion.range && text::utf16_length(*suggestion.block_id) <= 200
            && suggestion.range->start <= suggestion.range->end && suggestion.range->end <= 100'000)
            tag = with_range(std::move(tag), *suggestion.block_id, suggestion.range->start, suggestion.range->end);
        tags.push_back(std::move(tag));
    }
    return add_tags(production, std::move(tags), environment);
}

}
