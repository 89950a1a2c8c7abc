/*
 * Fits an incoming draft onto the open document while carrying over its notes, beats, tags and
 * checked scenes. Scenes are paired first; the pairs decide which open ids the incoming blocks
 * take over, and the later steps find their targets through those ids. Scenes that were cut return
 * as omitted headings when the open draft is numbered. Anchoring notes, renumbering and the
 * document check follow in that order, and tag ranges and fingerprints are taken from the checked
 * result. The outcome is empty, an error, or the document, production record and change list
 * together.
 */
#include "formats/line_plan.h"

#include <quillane/formats/merge_new_draft.h>
#include <quillane/production/breakdown.h>
#include <quillane/project/document_check.h>
#include <quillane/script/notes.h>
#include <quillane/script/scene_numbers.h>
#include <quillane/text/case_fold.h>
#include <quillane/text/letter_case.h>
#include <quillane/text/whitespace.h>

#include <unordered_map>
#include <unordered_set>

namespace quillane::formats {

namespace {

using script::Block;
using script::BlockPtr;
using script::Blocks;
using script::BlockType;
using text::OrderedJson;

// Marks a scene without a partner; no real scene index can reach this value.
constexpr std::size_t none = static_cast<std::size_t>(-1);

// One heading with a non-blank number is enough. The answer decides whether cut scenes stay as
// omitted headings and whether the result is renumbered.
bool is_numbered(script::Document const& document)
{
    for (auto const& block : document.blocks) {
        if (block->type == BlockType::SceneHeading && block->scene_number && !text::is_blank(*block->scene_number))
            return true;
    }
    return false;
}

// The heading itself is left out and scene.end is exclusive: a heading at 4 with end 9 gives the
// four blocks 5 to 8. The end must lie past the heading, or the unsigned subtraction wraps around.
std::span<BlockPtr const> body_of(script::Blocks const& blocks, DraftScene const& scene)
{
    return { blocks.data() + scene.heading_index + 1, scene.end - scene.heading_index - 1 };
}

// Blocks are shared through pointers, so a change goes into a copy and the draft that holds the
// original keeps it as it was.
BlockPtr with(BlockPtr const& block, auto change)
{
    auto copy = std::make_shared<Block>(*block);
    change(*copy);
    return copy;
}

BlockPtr omitted_heading(BlockPtr const& heading)
{
    if (heading->omitted == true)
        return heading;
    return with(heading, [](Block& block) { block.omitted = true; });
}

std::string capitals(std::string_view heading)
{
    return text::to_upper(text::trim(heading));
}

// The pointer leads into the record passed in, so edits through it change that record. Null when
// the list is missing or is not an array.
OrderedJson* tag_list(OrderedJson& production)
{
    auto it = production.find("tags");
    return it != production.end() && it->is_array() ? &*it : nullptr;
}

// A missing field and one of another type both read as an empty string, so callers need no test of
// their own.
std::string text_field(OrderedJson const& record, char const* name)
{
    auto it = record.find(name);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The first place, block by block, where the name occurs ignoring case, in UTF-16 offsets of the text
// as it stands (each code unit folded on its own, so the offsets need no mapping back).
struct Hit {
    std::string block_id;
    std::size_t start = 0;
    std::size_t end = 0;
};

std::optional<Hit> find_name(Blocks const& blocks, std::size_t begin, std::size_t end, std::string_view name)
{
    std::u16string wanted = text::fold_case_utf16(text::trim(name));
    // An empty search string would be found at offset 0 of the first block, so a blank name has to
    // end here.
    if (wanted.empty())
        return std::nullopt;
    for (std::size_t i = begin; i < end; ++i) {
        std::u16string folded = text::fold_case_utf16(blocks[i]->text);
        std::size_t at = folded.find(wanted);
        // The end is exclusive: "Lamp" in "A lamp" gives start 2 and end 6.
        if (at != std::u16string::npos)
            return Hit { blocks[i]->id, at, at + wanted.size() };
    }
    return std::nullopt;
}

}

bool has_production_work(OrderedJson const& production)
{
    for (char const* collection : { "tags", "sceneBreakdowns", "shots", "schedules" }) {
        auto it = production.find(collection);
        if (it != production.end() && it->is_array() && !it->empty())
            return true;
    }
    return false;
}

// Returns an empty outcome when either draft has no scenes, since there is nothing to pair. A
// failed renumbering or document check returns its error without a draft.
MergeOutcome merge_new_draft(script::Document const& open, script::Document const& incoming, OrderedJson const& production,
    script::IdMaker& ids)
{
    auto old_scenes = draft_scenes(open, OmittedScenes::Leave);
    auto new_scenes = draft_scenes(incoming, OmittedScenes::Keep);
    if (old_scenes.empty() || new_scenes.empty())
        return {};
    bool const numbered = is_numbered(open);
    auto pairs = match_scenes(old_scenes, new_scenes);

    std::vector<std::size_t> partner_of_new(new_scenes.size(), none);
    for (auto [i, j] : pairs)
        partner_of_new[j] = i;
    // Unmatched old scenes follow the new scene matched last before them.
    std::vector<std::size_t> leading;
    std::vector<std::vector<std::size_t>> attached(new_scenes.size());
    {
        // This single walk needs the pairs in ascending order of old index, because pair_at only
        // moves forward. With the pairs (0,0) and (2,1), old scene 1 is attached to new scene 0
        // and old scene 3 to new scene 1; an old scene before the first pair goes to leading.
        std::size_t pair_at = 0;
        std::size_t last_new = none;
        for (std::size_t i = 0; i < old_scenes.size(); ++i) {
            if (pair_at < pairs.size() && pairs[pair_at].first == i) {
                last_new = pairs[pair_at++].second;
                continue;
            }
            (last_new == none ? leading : attached[last_new]).push_back(i);
        }
    }

    // Ids carried over from the open draft: matched headings, the omitted headings of cut scenes, and
    // the lines of matched scenes that stayed or were rewritten (so notes stay on them).
    auto const& old_blocks = open.blocks;
    auto const& new_blocks = incoming.blocks;
    // Keyed by position in the incoming blocks, not by id, because incoming ids may still be
    // replaced.
    std::unordered_map<std::size_t, std::string> kept_id;
    std::unordered_set<std::string> reserved;
    for (auto [i, j] : pairs) {
        kept_id[new_scenes[j].heading_index] = old_scenes[i].id;
        auto old_body = body_of(old_blocks, old_scenes[i]);
        for (auto const& step : detail::plan_lines(old_body, body_of(new_blocks, new_scenes[j]))) {
            // Only these two marks have a block on both sides. The plan counts from the start of
            // the body, hence the added 1: under a heading at 10, new_index 2 is block 13.
            if (step.mark == ChangeMark::Same || step.mark == ChangeMark::Changed)
                kept_id[new_scenes[j].heading_index + 1 + step.new_index] = old_body[step.old_index]->id;
        }
    }
    // Reserved before the first block is merged, so that an incoming block that happens to have
    // the same id can't take it ahead of the block it is meant for.
    for (auto const& [index, id] : kept_id)
        reserved.insert(id);
    // In a numbered draft the cut scenes come back under their old ids, so those must stay free
    // too.
    if (numbered) {
        for (auto const& scene : old_scenes)
            reserved.insert(scene.id);
    }

    Blocks merged;
    merged.reserve(new_blocks.size() + old_scenes.size());
    std::unordered_set<std::string> used;
    // Appends a block under its final id and returns that id. A carried id goes in unchanged; an
    // incoming id is kept unless it is reserved or already used, in which case a new one is made.
    // The block is copied only if its id differs.
    auto add_new = [&](std::size_t index, BlockPtr block) -> std::string {
        auto kept = kept_id.find(index);
        std::string id = kept != kept_id.end() ? kept->second : block->id;
        if (kept == kept_id.end() && (reserved.count(id) || used.count(id)))
            id = ids.make("b");
        if (id != block->id)
            block = with(block, [&](Block& copy) { copy.id = id; });
        used.insert(id);
        merged.push_back(std::move(block));
        return id;
    };
    // Puts back only the headings of cut scenes, not their bodies. In an unnumbered draft it adds
    // nothing, and such scenes show up in the change list alone.
    auto add_omitted = [&](std::vector<std::size_t> const& old_indices) {
        if (!numbered)
            return;
        for (std::size_t i : old_indices) {
            used.insert(old_scenes[i].id);
            merged.push_back(omitted_heading(old_blocks[old_scenes[i].heading_index]));
        }
    };

    std::vector<std::string> heading_ids(new_scenes.size());
    // Blocks ahead of the first incoming scene come first, then the scenes cut before the first
    // match, so both stay in front of the scenes.
    for (std::size_t k = 0; k < new_scenes.front().heading_index; ++k)
        add_new(k, new_blocks[k]);
    add_omitted(leading);
    for (std::size_t j = 0; j < new_scenes.size(); ++j) {
        auto const& scene = new_scenes[j];
        BlockPtr heading = new_blocks[scene.heading_index];
        std::size_t partner = partner_of_new[j];
        std::optional<std::string> number = heading->scene_number;
        // The old number wins for a matched scene that had one. Otherwise a numbered open draft
        // clears the incoming number, leaving the heading to renumber_scenes below, and an
        // unnumbered one lets the incoming number stand.
        if (partner != none && old_scenes[partner].number)
            number = old_blocks[old_scenes[partner].heading_index]->scene_number;
        else if (numbered)
            number.reset();
        if (number != heading->scene_number)
            heading = with(heading, [&](Block& block) { block.scene_number = number; });
        heading_ids[j] = add_new(scene.heading_index, std::move(heading));
        for (std::size_t k = scene.heading_index + 1; k < scene.end; ++k)
            add_new(k, new_blocks[k]);
        add_omitted(attached[j]);
    }

    // Starts from the incoming draft, so whatever isn't replaced below is taken from there. The
    // incoming title page stands only if its title isn't blank.
    auto document = std::make_shared<script::Document>(incoming);
    document->id = open.id;
    document->revisions = open.revisions;
    document->dictionary = open.dictionary;
    if (!incoming.title_page.title || text::is_blank(*incoming.title_page.title))
        document->title_page = open.title_page;
    document->blocks = std::move(merged);
    document->comments = open.comments;
    document->beats = open.beats;
    if (document->beats) {
        std::unordered_set<std::string_view> scenes_left;
        for (auto const& block : document->blocks) {
            if (block->type == BlockType::SceneHeading && block->omitted != true)
                scenes_left.insert(block->id);
        }
        // A beat whose scene was cut or omitted stays in the document and loses only its link.
        for (auto& beat : *document->beats) {
            if (beat.scene_id && !scenes_left.count(*beat.scene_id))
                beat.scene_id.reset();
        }
    }
    script::DocumentPtr result = script::keep_notes_anchored(open, document);

    if (numbered) {
        auto renumbered = script::renumber_scenes(result);
        if (!renumbered.ok())
            return { {}, renumbered.error };
        result = renumbered.document;
    }
    auto checked = project::check_document(result);
    if (!checked)
        return { {}, checked.error() };
    result = checked.value();

    // The keys are views of ids held by the blocks of result, so result must not be replaced from
    // here on.
    std::unordered_map<std::string_view, std::size_t> position;
    for (std::size_t k = 0; k < result->blocks.size(); ++k)
        position.emplace(result->blocks[k]->id, k);
    // Returns the index after the scene's last block. Any next heading ends the scene, an omitted
    // one included.
    auto scene_end = [&](std::size_t heading) {
        std::size_t end = heading + 1;
        while (end < result->blocks.size() && result->blocks[end]->type != BlockType::SceneHeading)
            ++end;
        return end;
    };

    // Tags of matched scenes move to the first place their words are found in the new scene.
    std::unordered_map<std::string_view, std::size_t> old_scene_at;
    for (std::size_t i = 0; i < old_scenes.size(); ++i)
        old_scene_at.emplace(old_scenes[i].id, i);
    std::vector<std::size_t> partner_of_old(old_scenes.size(), none);
    for (auto [i, j] : pairs)
        partner_of_old[i] = j;
    std::vector<std::size_t> tag_count(old_scenes.size(), 0);
    std::vector<std::vector<std::string>> lost(old_scenes.size());

    // Edits go to this copy; the caller's production record stays as it was.
    OrderedJson record = production;
    if (auto* tags = tag_list(record)) {
        for (auto& tag : *tags) {
            auto scene = old_scene_at.find(text_field(tag, "sceneId"));
            if (scene == old_scene_at.end())
                continue;
            std::size_t i = scene->second;
            // Counted before the partner test, so that a cut scene can also report how many tags
            // it had.
            ++tag_count[i];
            // Tags of cut scenes, and tags that apply to a scene without pointing at any words,
            // are left as they are.
            if (partner_of_old[i] == none || (!tag.contains("blockId") && !tag.contains("range")))
                continue;
            // A matched heading carries its old id, which is why the old id leads to the new
            // position. The search takes in the heading as well as the body.
            std::size_t heading = position.at(old_scenes[i].id);
            auto hit = find_name(result->blocks, heading, scene_end(heading), text_field(tag, "name"));
            if (hit) {
                tag["blockId"] = hit->block_id;
                tag["range"] = OrderedJson { { "start", hit->start }, { "end", hit->end } };
            } else {
                // The tag itself stays on its scene. Only the place is dropped, since the old
                // offsets mean nothing in the new text, and the name is reported as lost.
                tag.erase("blockId");
                tag.erase("range");
                lost[i].push_back(text_field(tag, "name"));
            }
        }
    }

    // Unchanged scenes that were checked stay checked against their new text.
    auto unchanged = [&](std::size_t i, std::size_t j) {
        return old_scenes[i].heading == new_scenes[j].heading && old_scenes[i].body == new_scenes[j].body;
    };
    for (auto [i, j] : pairs) {
        if (!unchanged(i, j))
            continue;
        auto breakdowns = record.find("sceneBreakdowns");
        if (breakdowns == record.end() || !breakdowns->is_array())
            break;
        for (auto& breakdown : *breakdowns) {
            // The fingerprint is taken after renumbering and the check. A breakdown without this
            // field doesn't gain one, and changed scenes keep their former value.
            if (text_field(breakdown, "sceneId") == old_scenes[i].id && breakdown.contains("reviewed"))
                breakdown["reviewed"] = production::scene_fingerprint(*result, old_scenes[i].id);
        }
    }

    // Reads the number from the final document, after renumbering. Cut scenes use the number on
    // their old heading instead.
    auto number_at = [&](std::string_view id) -> std::optional<std::string> {
        auto at = position.find(id);
        if (at == position.end())
            return std::nullopt;
        return result->blocks[at->second]->scene_number;
    };
    std::vector<DraftChange> changes;
    auto add_cut = [&](std::vector<std::size_t> const& old_indices) {
        for (std::size_t i : old_indices) {
            auto const& heading = *old_blocks[old_scenes[i].heading_index];
            changes.push_back({ ChangeMark::Cut, old_scenes[i].id, heading.scene_number, capitals(heading.text), tag_count[i], {} });
        }
    };
    add_cut(leading);
    // The list follows the incoming order, with each cut scene at the place where its omitted
    // heading would go. An added scene is listed under heading_ids, as its id may have been
    // replaced during the merge.
    for (std::size_t j = 0; j < new_scenes.size(); ++j) {
        std::size_t i = partner_of_new[j];
        std::string heading = capitals(new_blocks[new_scenes[j].heading_index]->text);
        if (i == none) {
            changes.push_back({ ChangeMark::Added, heading_ids[j], number_at(heading_ids[j]), std::move(heading), 0, {} });
        } else {
            changes.push_back({ unchanged(i, j) ? ChangeMark::Same : ChangeMark::Changed, old_scenes[i].id, number_at(old_scenes[i].id),
                std::move(heading), tag_count[i], std::move(lost[i]) });
        }
        add_cut(attached[j]);
    }

    return { MergedDraft { result, std::move(record), std::move(changes) }, {} };
}

}
