/*
 * Registers the "breakdown." operations, which let a caller tag a script, edit elements and
 * categories, and read the results as JSON. A handler reads its arguments, passes the workspace's
 * current production record to a function in the production namespace, and turns what comes back
 * into a Reply. Changing operations get a whole new record from that function and store it through
 * answer(), directly or by way of tagged(), which adds the counts of a tagging run. Reading
 * operations such as the catalogue, the suggestions and the tag marks skip answer() and leave the
 * record alone. The script and its scenes are only read here.
 */
#include <quillane/layout/page_numbers.h>
#include <quillane/op_table.h>
#include <quillane/production/breakdown.h>
#include <quillane/production/messages.h>
#include <quillane/production/record_updates.h>
#include <quillane/workspace/workspace.h>

#include <unordered_map>

namespace quillane {

namespace {

using production::OrderedJson;

// Every change of the breakdown answers the new record and its version; a change that found nothing
// to do answers the record as it was.
Json answer(Workspace& workspace, OrderedJson record)
{
    // The comparison is by content, not by pointer, because the production functions hand back a
    // full record even when nothing changed. An equal record skips set_production, so the
    // workspace keeps the object it already holds.
    if (record != *workspace.production())
        workspace.set_production(std::make_shared<OrderedJson const>(std::move(record)));
    // Read back from the workspace rather than from the parameter, which has been moved from if
    // the record was replaced. The version has to be read after set_production for the same
    // reason: the two values in the answer must belong together.
    return { { "production", Json(*workspace.production()) }, { "version", workspace.production_version() } };
}

Reply tagged(Workspace& workspace, production::Tagged result)
{
    // Only the production member is moved out of the result, so the counts below can still be read
    // afterwards.
    Json out = answer(workspace, std::move(result.production));
    out["added"] = result.added;
    out["leftOut"] = result.left_out;
    // The message key exists only when the count is not zero, so a caller can test for its
    // presence. The count itself is written either way.
    if (result.left_out)
        out["message"] = production::messages::tags_left_out(result.left_out);
    return Reply::ok(std::move(out));
}

production::ScriptView script_of(Workspace& workspace)
{
    return { *workspace.document(), *workspace.scenes() };
}

// The reference points into the record the workspace holds now, and answer() may replace that
// record. Handlers therefore use it to compute the new record first and don't touch it once
// answer() has run.
OrderedJson const& record(Workspace& workspace)
{
    return *workspace.production();
}

Json range_json(production::TagRange range)
{
    return { { "start", range.start }, { "end", range.end } };
}

// Writes the shape that read_suggestions() takes back, so a key renamed here must be renamed there
// too. A suggestion without a place in the text has no blockId or range key at all, rather than a
// null one.
Json suggestions_json(std::vector<production::Suggestion> const& suggestions)
{
    Json out = Json::array();
    for (auto const& one : suggestions) {
        Json item = { { "sceneId", one.scene_id }, { "category", one.category }, { "name", one.name } };
        if (one.block_id)
            item["blockId"] = *one.block_id;
        if (one.range)
            item["range"] = range_json(*one.range);
        item["reason"] = one.reason;
        out.push_back(std::move(item));
    }
    return out;
}

Json flag_suggestions_json(std::vector<production::FlagSuggestion> const& suggestions)
{
    Json out = Json::array();
    for (auto const& one : suggestions)
        out.push_back({ { "sceneId", one.scene_id }, { "flag", one.flag }, { "words", one.words } });
    return out;
}

// Rebuilds suggestions from a caller's JSON. An entry that is not an object, or lacks a text
// sceneId, category or name, is skipped without an error, so the result can be shorter than the
// list.
std::vector<production::Suggestion> read_suggestions(Json const& list)
{
    std::vector<production::Suggestion> out;
    for (auto const& item : list) {
        if (!item.is_object() || !item.contains("sceneId") || !item["sceneId"].is_string() || !item.contains("category")
            || !item["category"].is_string() || !item.contains("name") || !item["name"].is_string())
            continue;
        production::Suggestion one { item["sceneId"], item["category"], item["name"], std::nullopt, std::nullopt,
            item.value("reason", "") };
        // The place is taken whole or not at all: a text blockId and a range with both ends as
        // unsigned numbers. With start 4 and end 9 the suggestion gets its block and range; with
        // start -1 it is still accepted, but without either.
        if (item.contains("blockId") && item["blockId"].is_string() && item.contains("range") && item["range"].is_object()
            && item["range"].contains("start") && item["range"]["start"].is_number_unsigned() && item["range"].contains("end")
            && item["range"]["end"].is_number_unsigned()) {
            one.block_id = item["blockId"].get<std::string>();
            one.range = production::TagRange { item["range"]["start"].get<std::size_t>(), item["range"]["end"].get<std::size_t>() };
        }
        out.push_back(std::move(one));
    }
    return out;
}

// Reads an element given as a nested object, such as "element": { "category": "props", "name":
// "Lamp" }. The second Args wraps that inner object, so its fields are read with the same
// accessors as top-level arguments.
production::ElementRef element_ref(Args const& args, std::string_view name)
{
    Json const& object = args.object(name);
    Args inner(name, object);
    return { inner.text("category"), inner.text("name") };
}

// Negative values become 0, because casting -3 straight to size_t would give a huge offset. There
// is no upper limit here: 12 stays 12 whatever the length of the block.
std::size_t offset(Args const& args, std::string_view name)
{
    auto value = args.integer(name);
    return value < 0 ? 0 : static_cast<std::size_t>(value);
}

Json categories_json(OrderedJson const& production)
{
    Json out = Json::array();
    for (auto const& category : production::effective_categories(production))
        out.push_back({ { "id", category.id }, { "label", category.label }, { "color", category.color },
            { "hidden", category.hidden }, { "custom", category.custom } });
    return out;
}

// The positions in each entry are indexes into the scene list, so the caller must pass the same
// list that the entries were computed from.
Json catalogue_json(std::vector<production::CatalogueEntry> const& entries, production::SceneList const& scenes)
{
    Json out = Json::array();
    for (auto const& entry : entries) {
        Json item = { { "category", entry.category }, { "name", entry.name } };
        // Record, quantity and number are optional, and their keys are left out when there is no
        // value.
        if (entry.record)
            item["record"] = Json(*entry.record);
        Json scene_ids = Json::array();
        Json numbers = Json::array();
        // Both arrays are filled in the same pass, so they stay parallel: sceneNumbers[2] belongs
        // to the scene whose id is scenes[2].
        for (std::size_t position : entry.scenes) {
            scene_ids.push_back(scenes[position].id);
            numbers.push_back(production::scene_label_number(scenes, position));
        }
        item["scenes"] = std::move(scene_ids);
        item["sceneNumbers"] = std::move(numbers);
        item["eighths"] = entry.eighths;
        item["pages"] = layout::eighths_text(entry.eighths);
        if (entry.quantity)
            item["quantity"] = *entry.quantity;
        if (entry.number)
            item["number"] = *entry.number;
        item["numberAssigned"] = entry.number_assigned;
        out.push_back(std::move(item));
    }
    return out;
}

Json marks_json(script::Block const& block, std::vector<OrderedJson const*> const& tags,
    std::vector<production::EffectiveCategory> const& categories)
{
    Json out = Json::array();
    for (auto const& mark : production::tag_marks(block, tags)) {
        // A mark whose category is not in the list is still written, with the fallback colour and
        // the label "Tagged", so its text stays marked in the editor.
        auto known = std::find_if(categories.begin(), categories.end(), [&](auto const& one) { return one.id == mark.category; });
        out.push_back({ { "tagId", mark.tag_id }, { "category", mark.category }, { "start", mark.start }, { "end", mark.end },
            { "color", known != categories.end() ? known->color : std::string(production::fallback_color) },
            { "label", known != categories.end() ? known->label : std::string("Tagged") } });
    }
    return out;
}

}

void add_breakdown_ops(OpTable& ops)
{
    ops.add("breakdown.tagSelection", [](Workspace& workspace, Args const& args) {
        // Start and end go through offset(), so negative values arrive as 0. The allScenes
        // argument may be missing, which counts as false; flag() is asked only after has() has
        // found it.
        production::Selection selection { args.text("blockId"), offset(args, "start"), offset(args, "end") };
        return tagged(workspace,
            production::tag_selection(record(workspace), script_of(workspace), selection, args.text("category"),
                args.has("allScenes") && args.flag("allScenes"), workspace.environment()));
    });
    ops.add("breakdown.tagByName", [](Workspace& workspace, Args const& args) {
        return tagged(workspace,
            production::tag_by_name(record(workspace), script_of(workspace), args.text("sceneId"), args.text("category"),
                args.text("name"), args.has("everyScene") && args.flag("everyScene"), workspace.environment()));
    });
    ops.add("breakdown.tagEverywhere", [](Workspace& workspace, Args const& args) {
        return tagged(workspace,
            production::tag_everywhere(
                record(workspace), script_of(workspace), args.text("category"), args.text("name"), workspace.environment()));
    });
    ops.add("breakdown.removeTag", [](Workspace& workspace, Args const& args) {
        return Reply::ok(answer(workspace, production::remove_tag(record(workspace), args.text("tagId"))));
    });
    ops.add("breakdown.removeEverywhere", [](Workspace& workspace, Args const& args) {
        return Reply::ok(
            answer(workspace, production::remove_everywhere(record(workspace), args.text("category"), args.text("name"))));
    });
    ops.add("breakdown.setQuantityAndNote", [](Workspace& workspace, Args const& args) {
        // A missing quantity stays nullopt, which keeps it apart from a quantity of 0.
        std::optional<double> quantity;
        if (args.has("quantity"))
            quantity = args.number("quantity");
        return Reply::ok(answer(workspace,
            production::set_quantity_and_note(record(workspace), args.text("tagId"), quantity, args.optional_text("note"))));
    });
    ops.add("breakdown.keepTag", [](Workspace& workspace, Args const& args) {
        return Reply::ok(answer(workspace, production::keep_tag_without_position(record(workspace), args.text("tagId"))));
    });
    ops.add("breakdown.updateElement", [](Workspace& workspace, Args const& args) {
        return Reply::ok(answer(workspace,
            production::update_element(record(workspace), args.text("category"), args.text("name"),
                OrderedJson(args.object("fields")), workspace.environment())));
    });
    ops.add("breakdown.renameElement", [](Workspace& workspace, Args const& args) {
        return Reply::ok(answer(workspace,
            production::rename_element(record(workspace), args.text("category"), args.text("oldName"), args.text("newName"),
                workspace.environment())));
    });
    ops.add("breakdown.mergeElements", [](Workspace& workspace, Args const& args) {
        std::vector<std::string> names;
        // Entries that are not text are dropped, so ["Lamp", 7, "Torch"] merges Lamp and Torch.
        // The list may end up empty and is passed on like that.
        for (auto const& name : args.array("names")) {
            if (name.is_string())
                names.push_back(name.get<std::string>());
        }
        return Reply::ok(answer(workspace,
            production::merge_elements(record(workspace), args.text("category"), names, args.text("target"),
                workspace.environment())));
    });
    ops.add("breakdown.moveElement", [](Workspace& workspace, Args const& args) {
        return Reply::ok(answer(workspace,
            production::move_element(record(workspace), args.text("from"), args.text("name"), args.text("to"))));
    });
    ops.add("breakdown.link", [](Workspace& workspace, Args const& args) {
        // A missing tagExisting means true, the opposite of allScenes and everyScene above. A
        // caller that wants only the link has to send false.
        bool tag_existing = !args.has("tagExisting") || args.flag("tagExisting");
        return tagged(workspace,
            production::link_elements(record(workspace), element_ref(args, "element"), element_ref(args, "linked"), tag_existing,
                workspace.environment()));
    });
    ops.add("breakdown.unlink", [](Workspace& workspace, Args const& args) {
        return Reply::ok(answer(workspace,
            production::unlink_elements(record(workspace), element_ref(args, "element"), element_ref(args, "linked"))));
    });
    ops.add("breakdown.addCategory", [](Workspace& workspace, Args const& args) {
        auto added = production::add_category(record(workspace), args.text("label"),
            args.has("color") ? args.text("color") : std::string(production::new_category_color));
        // The new record is moved into answer(), while the id is a separate member and is still
        // there for the next line. The id goes out because the caller sent only a label and
        // perhaps a colour.
        Json out = answer(workspace, std::move(added.production));
        out["id"] = added.id;
        return Reply::ok(std::move(out));
    });
    ops.add("breakdown.changeCategory", [](Workspace& workspace, Args const& args) {
        // Label, colour and hidden can each be missing, and a missing one is passed as nullopt.
        // That keeps "not given" apart from an empty text or from hidden set to false, so the
        // three must not be given defaults here.
        auto label = args.optional_text("label");
        auto color = args.optional_text("color");
        std::optional<bool> hidden;
        if (args.has("hidden"))
            hidden = args.flag("hidden");
        return Reply::ok(answer(workspace,
            production::change_category(record(workspace), args.text("id"), label ? std::optional<std::string_view>(*label) : std::nullopt,
                color ? std::optional<std::string_view>(*color) : std::nullopt, hidden)));
    });
    ops.add("breakdown.moveCategory", [](Workspace& workspace, Args const& args) {
        // The position is passed on exactly as given, negative values included; it does not go
        // through offset().
        return Reply::ok(
            answer(workspace, production::move_category(record(workspace), args.text("id"), args.integer("position"))));
    });
    ops.add("breakdown.removeCategory", [](Workspace& workspace, Args const& args) {
        return Reply::ok(answer(workspace, production::remove_category(record(workspace), args.text("id"))));
    });
    ops.add("breakdown.resetCategories", [](Workspace& workspace, Args const&) {
        return Reply::ok(answer(workspace, production::reset_categories(record(workspace))));
    });
    ops.add("breakdown.categories", [](Workspace& workspace, Args const&) { return Reply::ok(categories_json(record(workspace))); });
    // Only proposes tags and stores nothing. The caller sends the ones it wants to
    // breakdown.acceptSuggestions, which makes the change.
    ops.add("breakdown.suggestTags", [](Workspace& workspace, Args const&) {
        return Reply::ok(suggestions_json(production::suggest_tags(script_of(workspace), record(workspace))));
    });
    ops.add("breakdown.acceptSuggestions", [](Workspace& workspace, Args const& args) {
        return tagged(workspace,
            production::accept_suggestions(record(workspace), read_suggestions(args.array("suggestions")), workspace.environment()));
    });
    ops.add("breakdown.suggestFlags", [](Workspace& workspace, Args const&) {
        return Reply::ok(flag_suggestions_json(production::suggest_flags(script_of(workspace), record(workspace))));
    });
    ops.add("breakdown.setFlag", [](Workspace& workspace, Args const& args) {
        return Reply::ok(answer(workspace, production::set_flag(record(workspace), args.text("sceneId"), args.text("flag"), true)));
    });
    ops.add("breakdown.clearFlag", [](Workspace& workspace, Args const& args) {
        // Shares set_flag with breakdown.setFlag; the last argument alone decides between setting
        // and clearing.
        return Reply::ok(answer(workspace, production::set_flag(record(workspace), args.text("sceneId"), args.text("flag"), false)));
    });
    ops.add("breakdown.sceneFlags", [](Workspace& workspace, Args const& args) {
        return Reply::ok(Json(production::scene_flags(record(workspace), args.text("sceneId"))));
    });
    ops.add("breakdown.updateSceneBreakdown", [](Workspace& workspace, Args const& args) {
        // A copy of the argument, because the status may be rewritten before the fields are
        // applied.
        OrderedJson fields(args.object("fields"));
        // "Not started" is stored as no status.
        if (fields.contains("status") && fields["status"] == "todo")
            fields["status"] = nullptr;
        auto result = production::update_fields(record(workspace), "sceneBreakdowns", args.text("sceneId"), fields);
        // The refusal has to be checked before answer() is called, so that a refused update
        // replies with an error and leaves the workspace's record as it was.
        if (result.refusal)
            return Reply::error(std::move(*result.refusal));
        return Reply::ok(answer(workspace, std::move(result.record)));
    });
    ops.add("breakdown.markChecked", [](Workspace& workspace, Args const& args) {
        return Reply::ok(answer(workspace, production::mark_checked(record(workspace), *workspace.document(), args.text("sceneId"))));
    });
    ops.add("breakdown.reviewRewrites", [](Workspace& workspace, Args const&) {
        // A report only: it compares the script with the record and returns its findings without
        // storing anything.
        auto review = production::review_rewrites(*workspace.document(), record(workspace));
        return Reply::ok(Json { { "changedScenes", review.changed_scenes }, { "lostTags", review.lost_tags },
            { "orphanTags", review.orphan_tags } });
    });
    ops.add("breakdown.tagsOfScene", [](Workspace& workspace, Args const& args) {
        return Reply::ok(Json(production::tags_of_scene(record(workspace), args.text("sceneId"))));
    });
    ops.add("breakdown.catalogue", [](Workspace& workspace, Args const& args) {
        auto category = args.optional_text("category");
        // One scene list is held for the whole call and used twice, since catalogue_json() looks
        // up the positions that catalogue() returned. Two separate lists could disagree about what
        // a position means.
        auto scenes = workspace.scenes();
        return Reply::ok(catalogue_json(
            production::catalogue(record(workspace), *scenes, category ? std::optional<std::string_view>(*category) : std::nullopt),
            *scenes));
    });
    // The marks of every block that holds a tag, by block id, for the script editor.
    ops.add("breakdown.tagMarks", [](Workspace& workspace, Args const&) {
        auto const& production = record(workspace);
        auto categories = production::effective_categories(production);
        // Grouping the tags by block first means one pass over the tags and one over the blocks,
        // instead of a search through the tags for every block. The pointers refer into the
        // current record, which this handler does not replace, so they hold until it returns.
        std::unordered_map<std::string, std::vector<OrderedJson const*>> by_block;
        for (auto const& tag : production["tags"]) {
            // A tag without a blockId has no place in the text and so cannot produce a mark.
            if (tag.contains("blockId"))
                by_block[tag["blockId"].get<std::string>()].push_back(&tag);
        }
        Json out = Json::object();
        // Walks the blocks of the script, not the groups, so tags that name a block the script
        // doesn't have are passed over.
        for (auto const& block : workspace.document()->blocks) {
            auto placed = by_block.find(block->id);
            if (placed == by_block.end())
                continue;
            Json marks = marks_json(*block, placed->second, categories);
            // Tags on a block don't guarantee marks. A block that yields none gets no key, so a
            // caller must read a missing id as "no marks".
            if (!marks.empty())
                out[block->id] = std::move(marks);
        }
        return Reply::ok(std::move(out));
    });
}

}
