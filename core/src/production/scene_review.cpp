/*
 * Handles what a production stores about each scene: its flags, whether it was checked, and its
 * tags. Checking a scene saves a fingerprint of its text in the breakdown, and a later review
 * recomputes it to find scenes that changed, along with tags whose scene or wording is gone. Flags
 * are gathered as bit masks from breakdowns, elements and tags. The editing functions leave their
 * input alone and return a new production, or a copy of the old one when the edit is refused. Tags
 * can also be grouped by category or located in a block's text.
 */
#include "production/breakdown_support.h"

#include <quillane/production/flags.h>
#include <quillane/production/record_updates.h>
#include <quillane/script/ids.h>
#include <quillane/text/case_fold.h>
#include <quillane/text/collation.h>
#include <quillane/text/utf16.h>

#include <algorithm>
#include <bitset>
#include <map>
#include <unordered_map>
#include <unordered_set>

namespace quillane::production {

namespace {

using detail::field;
using detail::list;
using script::BlockType;

OrderedJson const* breakdown_of(OrderedJson const& production, std::string_view scene_id)
{
    for (auto const& breakdown : list(production, "sceneBreakdowns")) {
        if (field(breakdown, "sceneId") == scene_id)
            return &breakdown;
    }
    return nullptr;
}

// The 32-bit FNV-1a step, taken over whole UTF-16 units instead of bytes. The multiplication wraps
// modulo 2^32 by design. Stored fingerprints depend on this exact order and unit, so changing
// either would make scenes checked earlier look rewritten.
void fnv(std::uint32_t& hash, std::string_view utf8)
{
    for (char16_t unit : text::to_utf16(utf8)) {
        hash ^= unit;
        hash *= 16777619u;
    }
}

// Finds the block only if it can open a scene; the id of any other block gives nothing.
std::optional<std::size_t> scene_start(script::Document const& document, std::string_view scene_id)
{
    auto at = script::find_block(document.blocks, scene_id);
    if (!at)
        return std::nullopt;
    auto type = document.blocks[*at]->type;
    if (type != BlockType::SceneHeading && type != BlockType::AvRow)
        return std::nullopt;
    return at;
}

std::string fingerprint_from(script::Document const& document, std::size_t start, std::vector<std::optional<std::size_t>> const& starts)
{
    std::uint32_t hash = 2166136261u;
    // The scene ends at the first block that belongs to another start. Only type, text and the
    // audio of Av rows are hashed, so a new scene number or omitted mark does not change the
    // result.
    for (std::size_t i = start; i < document.blocks.size() && starts[i] == start; ++i) {
        auto const& block = *document.blocks[i];
        fnv(hash, script::block_type_id(block.type));
        fnv(hash, "|");
        fnv(hash, block.text);
        if (block.type == BlockType::AvRow) {
            fnv(hash, "|");
            fnv(hash, block.audio.value_or(""));
        }
    }
    return script::base36(hash);
}

}

std::vector<std::string> scene_flags(OrderedJson const& production, std::string_view scene_id)
{
    // Builds the masks of the whole production for one scene; callers that need many scenes should
    // call flags_by_scene once, as ReportScenes does.
    auto all = detail::flags_by_scene(production);
    auto found = all.find(std::string(scene_id));
    std::vector<std::string> out;
    for (std::size_t i = 0; found != all.end() && i < flags().size(); ++i) {
        if (found->second & (1u << i))
            out.emplace_back(flags()[i].id);
    }
    return out;
}

namespace detail {

// Merges three sources into one mask per scene: the flags on its breakdown, the flags of each
// element tagged in it, and flags implied by a tag's category. Bit n stands for position n in
// flags(), and the 16-bit mask has room for positions 0 to 15.
std::unordered_map<std::string, std::uint16_t> flags_by_scene(OrderedJson const& production)
{
    auto bits_of = [](OrderedJson const& ids) {
        std::uint16_t bits = 0;
        for (auto const& id : ids) {
            // Ids that are not in the flag table are skipped.
            if (auto position = flag_position(id.get<std::string>()))
                bits |= static_cast<std::uint16_t>(1u << *position);
        }
        return bits;
    };
    std::unordered_map<std::string, std::uint16_t> out;
    for (auto const& breakdown : list(production, "sceneBreakdowns")) {
        if (breakdown.contains("flags"))
            out[field(breakdown, "sceneId")] |= bits_of(breakdown["flags"]);
    }
    std::unordered_map<std::string, std::uint16_t> element_flags;
    for (auto const& element : list(production, "elements")) {
        // Elements sharing a category and name pool their flags, so a tag picks up all of them.
        if (element.contains("flags"))
            element_flags[element_key(field(element, "category"), field(element, "name"))] |= bits_of(element["flags"]);
    }
    for (auto const& tag : list(production, "tags")) {
        std::string const& category = field(tag, "category");
        std::uint16_t bits = 0;
        // These three categories raise the flag whose id equals the category name. The position is
        // dereferenced without a test, so the flag table must keep all three ids.
        if (category == "stunts" || category == "animals" || category == "weapons")
            bits |= static_cast<std::uint16_t>(1u << *flag_position(category));
        // When no element carries flags, this saves building a key for every tag.
        if (!element_flags.empty()) {
            auto found = element_flags.find(element_key(category, field(tag, "name")));
            if (found != element_flags.end())
                bits |= found->second;
        }
        if (bits)
            out[field(tag, "sceneId")] |= bits;
    }
    return out;
}

}

// Keeps a flag in one of two lists: switching it on adds it to "flags" and takes it out of
// "dismissedFlags", and switching it off does the opposite. An unknown flag or an empty scene id
// returns the production as it was.
OrderedJson set_flag(OrderedJson const& production, std::string_view scene_id, std::string_view flag, bool on)
{
    if (!flag_position(flag) || scene_id.empty())
        return production;
    OrderedJson const* breakdown = breakdown_of(production, scene_id);
    auto with = [&](char const* member, bool add) {
        OrderedJson ids = breakdown && breakdown->contains(member) ? (*breakdown)[member] : OrderedJson::array();
        OrderedJson kept = OrderedJson::array();
        // The flag is removed before it is added again, so setting it twice does not duplicate it.
        for (auto const& id : ids) {
            if (id != flag)
                kept.push_back(id);
        }
        if (add)
            kept.push_back(flag);
        // If read_flag_list returns no list, the member is passed on to update_fields as null.
        auto clean = read_flag_list(kept);
        return clean ? *clean : OrderedJson();
    };
    OrderedJson fields = { { "flags", with("flags", on) }, { "dismissedFlags", with("dismissedFlags", !on) } };
    auto result = update_fields(production, "sceneBreakdowns", scene_id, fields);
    return result.refusal ? production : result.record;
}

std::string scene_fingerprint(script::Document const& document, std::string_view scene_id)
{
    auto start = scene_start(document, scene_id);
    if (!start)
        return {};
    return fingerprint_from(document, *start, scene_starts(document.blocks));
}

OrderedJson mark_checked(OrderedJson const& production, script::Document const& document, std::string_view scene_id)
{
    // The fingerprint is empty when the id does not name a heading or Av row, and then nothing is
    // stored.
    std::string fingerprint = scene_fingerprint(document, scene_id);
    if (fingerprint.empty())
        return production;
    auto result = update_fields(production, "sceneBreakdowns", scene_id, OrderedJson { { "reviewed", fingerprint } });
    return result.refusal ? production : result.record;
}

Review review_rewrites(script::Document const& document, OrderedJson const& production)
{
    Review out;
    auto const& blocks = document.blocks;
    // The scene starts are computed once and shared by all the fingerprints below, which avoids a
    // pass over the whole script for each checked scene.
    auto starts = scene_starts(blocks);
    std::unordered_map<std::string, std::size_t> block_at;
    for (std::size_t i = 0; i < blocks.size(); ++i)
        block_at.emplace(blocks[i]->id, i);
    auto scene_exists = [&](std::string const& id) {
        auto at = block_at.find(id);
        return at != block_at.end()
            && (blocks[at->second]->type == BlockType::SceneHeading || blocks[at->second]->type == BlockType::AvRow);
    };
    for (auto const& breakdown : list(production, "sceneBreakdowns")) {
        std::string const& scene = field(breakdown, "sceneId");
        // A scene that was never checked has nothing to compare with, and one that left the script
        // cannot be fingerprinted.
        if (!breakdown.contains("reviewed") || !scene_exists(scene))
            continue;
        if (fingerprint_from(document, block_at[scene], starts) != field(breakdown, "reviewed"))
            out.changed_scenes.push_back(scene);
    }
    for (auto const& tag : list(production, "tags")) {
        std::string const& scene = field(tag, "sceneId");
        // Testing the scene first keeps the two lists apart: an orphan tag is not reported as lost
        // too.
        if (!scene_exists(scene)) {
            out.orphan_tags.push_back(field(tag, "id"));
            continue;
        }
        // A tag without a block is tied to the scene alone, so no wording can go missing.
        if (!tag.contains("blockId"))
            continue;
        auto block = block_at.find(field(tag, "blockId"));
        // Both sides are case-folded, so a change of capitals alone does not lose a tag.
        if (block == block_at.end()
            || text::fold_case_utf16(blocks[block->second]->text).find(text::fold_case_utf16(field(tag, "name"))) == std::u16string::npos)
            out.lost_tags.push_back(field(tag, "id"));
    }
    return out;
}

OrderedJson tags_of_scene(OrderedJson const& production, std::string_view scene_id)
{
    auto categories = effective_categories(production);
    // The map is ordered by category position, which puts the groups in category order without a
    // separate sort.
    std::map<std::size_t, std::vector<OrderedJson const*>> groups;
    std::map<std::size_t, std::string> group_ids;
    for (auto const& tag : list(production, "tags")) {
        if (field(tag, "sceneId") != scene_id)
            continue;
        std::size_t position = category_position(categories, field(tag, "category"));
        // Unknown categories sort after the list, each in a group of its own.
        if (position == categories.size()) {
            // Looks for a group already opened for this unknown category, so its tags stay
            // together.
            for (auto const& [at, id] : group_ids) {
                if (id == field(tag, "category"))
                    position = at;
            }
            // With 10 categories and 2 groups so far, a new unknown category gets position 12. The
            // group count grows with each new group, so the next one cannot collide.
            if (position == categories.size())
                position = categories.size() + group_ids.size();
        }
        group_ids[position] = field(tag, "category");
        groups[position].push_back(&tag);
    }
    OrderedJson out = OrderedJson::array();
    for (auto& [position, tags] : groups) {
        // The sort is stable, so tags with equal names keep their record order.
        std::stable_sort(tags.begin(), tags.end(),
            [](OrderedJson const* a, OrderedJson const* b) { return text::name_less(field(*a, "name"), field(*b, "name")); });
        auto category = category_or_fallback(categories, group_ids[position]);
        OrderedJson group = { { "category", category.id }, { "label", category.label }, { "color", category.color },
            { "tags", OrderedJson::array() } };
        for (auto const* tag : tags)
            group["tags"].push_back(*tag);
        out.push_back(std::move(group));
    }
    return out;
}

std::vector<TagMark> tag_marks(script::Block const& block, OrderedJson const& production)
{
    std::vector<OrderedJson const*> placed;
    for (auto const& tag : list(production, "tags")) {
        if (field(tag, "blockId") == block.id)
            placed.push_back(&tag);
    }
    return tag_marks(block, placed);
}

std::vector<TagMark> tag_marks(script::Block const& block, std::vector<OrderedJson const*> const& tags)
{
    std::vector<TagMark> out;
    if (tags.empty())
        return out;
    // The text and names are compared in case-folded UTF-16, and the marks' offsets count units of
    // that folded text.
    std::u16string folded = text::fold_case_utf16(block.text);
    for (auto const* placed : tags) {
        OrderedJson const& tag = *placed;
        std::u16string name = text::fold_case_utf16(field(tag, "name"));
        // An empty name would match at every offset.
        if (name.empty())
            continue;
        // Without a stored range the target is 0, which selects the first occurrence.
        std::size_t wanted = tag.contains("range") ? tag["range"]["start"].get<std::size_t>() : 0;
        std::optional<std::size_t> best;
        // Picks the occurrence nearest to the stored start, so a mark follows its word when the
        // text shifts. With hits at 4, 20 and 40 and a start of 15, the distances 11 and 5 select
        // 20, and the search stops there because later hits are only farther away. On a tie the
        // earlier hit stays, as the comparison is strict. Advancing by one unit also finds
        // overlapping hits.
        for (std::size_t at = folded.find(name); at != std::u16string::npos; at = folded.find(name, at + 1)) {
            std::size_t distance = at > wanted ? at - wanted : wanted - at;
            std::size_t best_distance = best ? (*best > wanted ? *best - wanted : wanted - *best) : SIZE_MAX;
            if (distance < best_distance)
                best = at;
            if (at > wanted)
                break;
        }
        if (best)
            out.push_back({ field(tag, "id"), field(tag, "category"), *best, *best + name.size() });
    }
    // Tags were handled in the order given, so the marks are sorted by start; those starting
    // together keep that order.
    std::stable_sort(out.begin(), out.end(), [](TagMark const& a, TagMark const& b) { return a.start < b.start; });
    return out;
}

}
