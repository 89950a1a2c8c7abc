/*
 * Turns breakdown records and script text into things that can be compared: keys and folded names
 * for records, whole-word matches for text. Records are read through field and list, which answer
 * with an empty value when a member is missing or of the wrong type. TermMatcher is first filled
 * through add, then walked by find, which needs text folded the same way as the terms.
 * apply_comes_with follows the links of elements from new tags to further ones and writes those
 * into the production's tags.
 */
#include "production/breakdown_support.h"

#include <quillane/production/record_ids.h>
#include <quillane/text/case_fold.h>
#include <quillane/text/character_class.h>
#include <quillane/text/letter_case.h>
#include <quillane/text/whitespace.h>

#include <algorithm>
#include <deque>
#include <unordered_set>

namespace quillane::production {

std::string collapse_name(std::string_view name)
{
    return text::trim(text::collapse_white_space(name));
}

// The category goes in as it stands, while the name has its spacing and case evened out: "Props"
// with " Red  Car " gives "Props:red car".
std::string element_key(std::string_view category, std::string_view name)
{
    return std::string(category) + ":" + text::to_lower(collapse_name(name));
}

}

namespace quillane::production::detail {

// The result refers into the record or to a static empty string, so don't hold it once the record
// has changed or gone.
std::string const& field(OrderedJson const& record, std::string_view name)
{
    static std::string const none;
    auto found = record.find(name);
    return found != record.end() && found->is_string() ? found->get_ref<std::string const&>() : none;
}

OrderedJson const& list(OrderedJson const& production, std::string_view member)
{
    static OrderedJson const none = OrderedJson::array();
    auto found = production.find(member);
    return found != production.end() && found->is_array() ? *found : none;
}

bool same_name(std::string_view a, std::string_view b)
{
    return text::fold_case_utf16(a) == text::fold_case_utf16(b);
}

bool is_word_unit(char16_t unit)
{
    // Half of a surrogate pair can't be classed on its own, so it counts as a boundary.
    if (unit >= 0xD800 && unit <= 0xDFFF)
        return false;
    // The underscore is a boundary as well: in "red_car", both "red" and "car" can match as whole
    // words.
    return is_category_word_character(unit) && unit != u'_';
}

void TermMatcher::add(std::string_view term, std::size_t payload, std::size_t min_units)
{
    // The minimum is measured on the folded UTF-16 text, not on the bytes passed in.
    std::u16string folded = text::fold_case_utf16(term);
    if (folded.size() < min_units || folded.empty())
        return;
    m_empty = false;
    // Without a leading word there is no key to index by, so the term is kept apart and compared
    // at each position.
    if (!is_word_unit(folded[0])) {
        m_others.emplace_back(std::move(folded), payload);
        return;
    }
    std::size_t end = 0;
    while (end < folded.size() && is_word_unit(folded[end]))
        ++end;
    // "old car" goes into the bucket "old", with length 7 and its payload under the whole text.
    Bucket& bucket = m_by_first_word[folded.substr(0, end)];
    // Lengths stay sorted and free of repeats, because find stops at the first one that overruns
    // the text.
    auto at = std::lower_bound(bucket.lengths.begin(), bucket.lengths.end(), folded.size());
    if (at == bucket.lengths.end() || *at != folded.size())
        bucket.lengths.insert(at, folded.size());
    // A term added twice keeps both payloads, and find reports them in the order they were added.
    bucket.payloads[folded].push_back(payload);
}

void TermMatcher::find(std::u16string_view folded, std::function<bool(std::size_t, std::size_t, std::size_t)> const& found) const
{
    // Checks the units just outside the match, so "car" is refused in "cart" but accepted in
    // "car,".
    auto bounded = [&](std::size_t start, std::size_t end) {
        return (start == 0 || !is_word_unit(folded[start - 1])) && (end == folded.size() || !is_word_unit(folded[end]));
    };
    for (std::size_t at = 0; at < folded.size(); ++at) {
        for (auto const& [term, payload] : m_others) {
            // Near the end substr comes out shorter and compares unequal, so bounded is asked only
            // about ranges that lie within the text.
            if (folded.substr(at, term.size()) == term && bounded(at, at + term.size()) && !found(at, at + term.size(), payload))
                return;
        }
        // Indexed terms begin with a word, so they are tried only where a word starts.
        if (!is_word_unit(folded[at]) || (at > 0 && is_word_unit(folded[at - 1])))
            continue;
        // In "an old car" the word at 3 ends at 6; bucket "old" offers length 7, so units 3 to 10
        // are looked up as a whole.
        std::size_t end = at;
        while (end < folded.size() && is_word_unit(folded[end]))
            ++end;
        auto bucket = m_by_first_word.find(folded.substr(at, end - at));
        if (bucket == m_by_first_word.end())
            continue;
        for (std::size_t length : bucket->second.lengths) {
            if (at + length > folded.size())
                break;
            if (!bounded(at, at + length))
                continue;
            auto payloads = bucket->second.payloads.find(folded.substr(at, length));
            if (payloads == bucket->second.payloads.end())
                continue;
            for (std::size_t payload : payloads->second) {
                if (!found(at, at + length, payload))
                    return;
            }
        }
    }
}

OrderedJson make_tag(Environment& environment, std::string_view scene_id, std::string_view category, std::string_view name)
{
    return { { "id", short_id(environment, "tag") }, { "sceneId", scene_id }, { "category", category }, { "name", name } };
}

bool scene_has_tag(OrderedJson const& production, std::string_view scene_id, std::string_view category,
    std::string_view name)
{
    for (auto const& tag : list(production, "tags")) {
        if (field(tag, "sceneId") == scene_id && field(tag, "category") == category && same_name(field(tag, "name"), name))
            return true;
    }
    return false;
}

// Builds a key for one element after another, so `key` must come from element_key. The pointer
// leads into the production and lasts only while its elements are left alone.
OrderedJson const* element_of(OrderedJson const& production, std::string_view key)
{
    for (auto const& element : list(production, "elements")) {
        if (element_key(field(element, "category"), field(element, "name")) == key)
            return &element;
    }
    return nullptr;
}

std::size_t apply_comes_with(OrderedJson& production, std::vector<OrderedJson> added, Environment& environment,
    std::size_t& left_out)
{
    // These pointers lead into the production's elements, so that list must not change during the
    // walk below.
    std::unordered_map<std::string, OrderedJson const*> linked_by_key;
    for (auto const& element : list(production, "elements")) {
        if (element.contains("links"))
            linked_by_key[element_key(field(element, "category"), field(element, "name"))] = &element["links"];
    }
    if (linked_by_key.empty())
        return 0;
    // Scene and folded name of every tag, so a link is checked in constant time.
    std::unordered_set<std::string> present;
    auto present_key = [](std::string_view scene, std::string_view category, std::string_view name) {
        return std::string(scene) + "\n" + std::string(category) + "\n" + text::to_lower(std::string(name));
    };
    for (auto const& tag : list(production, "tags"))
        present.insert(present_key(field(tag, "sceneId"), field(tag, "category"), field(tag, "name")));
    std::deque<OrderedJson> queue(added.begin(), added.end());
    std::vector<OrderedJson> links_copy;
    std::size_t count = 0;
    std::size_t steps = 0;
    // A step is one tag taken off the queue, with links or without; tags still queued at the limit
    // are not followed.
    while (!queue.empty() && steps < 5'000) {
        ++steps;
        // Held locally because `scene` below refers into it while the queue grows.
        OrderedJson tag = std::move(queue.front());
        queue.pop_front();
        auto links = linked_by_key.find(element_key(field(tag, "category"), field(tag, "name")));
        if (links == linked_by_key.end())
            continue;
        OrderedJson targets = *links->second;
        for (auto const& link : targets) {
            std::string const& scene = field(tag, "sceneId");
            std::string key = present_key(scene, field(link, "category"), field(link, "name"));
            // This also ends circles: if A and B link to each other and A is tagged, the B made
            // for it finds A present and adds nothing.
            if (present.contains(key))
                continue;
            // Carries on past the limit so that further links are counted too. The count adds to
            // what the caller passed in.
            if (production["tags"].size() >= max_tags) {
                ++left_out;
                continue;
            }
            present.insert(key);
            OrderedJson made = make_tag(environment, scene, field(link, "category"), field(link, "name"));
            production["tags"].push_back(made);
            // Queued in turn, so links of links are followed within the same scene.
            queue.push_back(std::move(made));
            ++count;
        }
    }
    return count;
}

}
