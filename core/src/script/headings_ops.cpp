/*
 * Registers the operations on scene headings, cues, speeches, completion and character names. Most
 * of them only read the workspace's document or their own arguments. speech.convertNameLine and
 * dialogue.toggleDual do not change the script either: they answer with edits, which take effect
 * once the caller sends them to document.applyEdits. characters.rename is the one that changes the
 * document itself, through answer_change. Where there is nothing to offer, several answer null
 * rather than an error.
 */
#include "script_args.h"

#include <quillane/op_table.h>
#include <quillane/script/character_cue.h>
#include <quillane/script/character_messages.h>
#include <quillane/script/completion.h>
#include <quillane/script/document_json.h>
#include <quillane/script/dual_dialogue.h>
#include <quillane/script/line_to_speech.h>
#include <quillane/script/notes.h>
#include <quillane/script/rename.h>
#include <quillane/script/scene_heading.h>
#include <quillane/script/speeches.h>
#include <quillane/script/stored_limits.h>
#include <quillane/text/letter_case.h>
#include <quillane/text/whitespace.h>
#include <quillane/workspace/user_change.h>

namespace quillane::script {

namespace {

Json optional_json(std::optional<std::string> const& value)
{
    return value ? Json(*value) : Json(nullptr);
}

// A block position from the caller; one outside the script is no block at all.
std::optional<std::size_t> block_index(Args const& args, Document const& document)
{
    // The value is compared at 64 bits before it is narrowed to size_t. With three blocks, 0 to 2
    // pass, while -1 and 3 give nothing.
    std::int64_t index = args.integer("index");
    if (index < 0 || static_cast<std::uint64_t>(index) >= document.blocks.size())
        return std::nullopt;
    return static_cast<std::size_t>(index);
}

// Edits in the form `document.applyEdits` reads them.
Json edit_json(BlockEdit const& edit)
{
    if (auto const* update = std::get_if<BlockUpdate>(&edit)) {
        // Five fields are written here. An operation that starts to set another one in its
        // BlockChanges needs it added below as well, or the field will not reach the caller.
        BlockChanges const& changes = update->changes;
        Json fields = Json::object();
        if (changes.type)
            fields["type"] = block_type_id(*changes.type);
        if (changes.text)
            fields["text"] = *changes.text;
        // The outer optional says that the extension changes at all, the inner one what it
        // becomes; an empty inner one goes out as null, which clears the field.
        if (changes.extension)
            fields["extension"] = optional_json(*changes.extension);
        if (changes.dual)
            fields["dual"] = *changes.dual ? Json(**changes.dual) : Json(nullptr);
        if (changes.styles)
            fields["styles"] = Json(style_runs_to_json(*changes.styles));
        return { { "kind", "update" }, { "blockId", update->block_id }, { "changes", std::move(fields) } };
    }
    if (auto const* insert = std::get_if<BlockInsert>(&edit)) {
        return { { "kind", "insert" }, { "afterId", optional_json(insert->after_id) },
            { "block", Json(block_to_json(*insert->block)) } };
    }
    // Only a delete can be left at this point; std::get would throw for any other form.
    return { { "kind", "delete" }, { "blockId", std::get<BlockDelete>(edit).block_id } };
}

// Lines go out as block ids without their text. "sceneId" is null for a speech that has no scene,
// but the key is still there.
Json speech_json(Speech const& speech)
{
    Json line_ids = Json::array();
    for (BlockPtr const& line : speech.lines)
        line_ids.push_back(line->id);
    return { { "cueId", speech.cue->id }, { "cueIndex", speech.cue_index }, { "name", name_key(speech.cue->text) },
        { "extension", optional_json(speech.cue->extension) },
        { "sceneId", speech.scene ? Json(speech.scene->id) : Json(nullptr) }, { "heading", speech.heading },
        { "lineIds", std::move(line_ids) }, { "words", speech.words } };
}

}

}

namespace quillane {

void add_headings_ops(OpTable& ops)
{
    using namespace script;

    ops.add("heading.parse", [](Workspace&, Args const& args) {
        SceneHeadingReading reading = parse_heading(args.text("text"));
        return Reply::ok(Json { { "setting", setting_name(reading.setting) }, { "location", optional_json(reading.location) },
            { "timeOfDay", optional_json(reading.time_of_day) } });
    });

    ops.add("heading.listVocabulary", [](Workspace&, Args const&) {
        Json settings = Json::array();
        // The settings are listed by hand, so a new Setting value has to be added here to show up
        // in the vocabulary.
        for (Setting setting : { Setting::Int, Setting::Ext, Setting::IntExt, Setting::Unknown })
            settings.push_back(setting_name(setting));
        return Reply::ok(Json { { "prefixes", standard_heading_prefixes() }, { "settings", std::move(settings) },
            { "timesOfDay", standard_times_of_day() } });
    });

    ops.add("cue.parse", [](Workspace&, Args const& args) {
        CueLine cue = parse_cue(args.text("text"));
        return Reply::ok(Json { { "name", cue.name }, { "extension", optional_json(cue.extension) } });
    });

    ops.add("cue.normaliseExtension", [](Workspace&, Args const& args) {
        return Reply::ok(normalise_extension(args.text("extension")));
    });

    ops.add("cue.listExtensions", [](Workspace&, Args const&) {
        Json spellings = Json::array();
        for (ExtensionSpelling const& spelling : extension_spellings())
            spellings.push_back({ { "written", spelling.written }, { "standard", spelling.standard } });
        return Reply::ok(std::move(spellings));
    });

    ops.add("speeches.list", [](Workspace& workspace, Args const& args) {
        Document const& document = *workspace.document();
        auto name = args.optional_text("name");
        Json list = Json::array();
        // Without a name, the speeches of the whole script are listed.
        for (Speech const& speech : name ? speeches_of(document, *name) : speeches(document))
            list.push_back(speech_json(speech));
        return Reply::ok(std::move(list));
    });

    ops.add("dialogue.listStatistics", [](Workspace& workspace, Args const&) {
        Json list = Json::array();
        for (DialogueStatistics const& entry : dialogue_statistics(*workspace.document())) {
            list.push_back({ { "name", entry.name }, { "speeches", entry.speeches }, { "words", entry.words },
                { "scenes", entry.scenes },
                { "summary", messages::dialogue_summary(entry.speeches, entry.words, entry.scenes) } });
        }
        return Reply::ok(std::move(list));
    });

    ops.add("speech.otherSpeaker", [](Workspace& workspace, Args const& args) {
        Document const& document = *workspace.document();
        auto index = block_index(args, document);
        // Null covers both an index outside the script and a speech for which no other speaker is
        // found.
        return Reply::ok(index ? optional_json(other_speaker(document, *index)) : Json(nullptr));
    });

    // Answers null both for an unknown block and for a line that cannot be converted. New ids are
    // drawn from the workspace now, so "dialogueId" can be given to the caller before the edits
    // are applied.
    ops.add("speech.convertNameLine", [](Workspace& workspace, Args const& args) {
        Document const& document = *workspace.document();
        auto index = find_block(document.blocks, args.text("blockId"));
        if (!index)
            return Reply::ok(nullptr);
        auto conversion = convert_name_line(*document.blocks[*index], workspace.ids());
        if (!conversion)
            return Reply::ok(nullptr);
        Json edits = Json::array();
        for (BlockEdit const& edit : conversion->edits)
            edits.push_back(edit_json(edit));
        return Reply::ok(Json { { "edits", std::move(edits) }, { "dialogueId", conversion->dialogue_id } });
    });

    ops.add("dialogue.toggleDual", [](Workspace& workspace, Args const& args) {
        Document const& document = *workspace.document();
        auto index = block_index(args, document);
        // A bad index and a block that toggle_dual turns down both end as null. The edit names the
        // cue, not the block asked about: for index 5, a dialogue line whose cue is block 4, it
        // updates block 4.
        auto toggle = index ? toggle_dual(document, *index) : std::nullopt;
        if (!toggle)
            return Reply::ok(nullptr);
        BlockChanges changes;
        // Assigning a plain bool fills both levels of the optional, so switching dual off is sent
        // as false and not as null.
        changes.dual = toggle->dual;
        return Reply::ok(Json { { "edits", Json::array({ edit_json(BlockUpdate { toggle->cue_id, changes }) }) } });
    });

    ops.add("completion.offer", [](Workspace& workspace, Args const& args) {
        // An unknown type is answered like a text that has no completion, with null.
        auto type = block_type_from_id(args.text("type"));
        if (!type)
            return Reply::ok(nullptr);
        return Reply::ok(optional_json(offer_completion(*workspace.document(), *type, args.text("text"))));
    });

    ops.add("characters.listNames", [](Workspace& workspace, Args const&) {
        return Reply::ok(cue_names(*workspace.document()));
    });

    // Has three outcomes: nothing renamed, refused for size, or changed. The first two reply with
    // "unchanged", a count of 0 and a message, and leave the workspace's document as it was.
    ops.add("characters.rename", [](Workspace& workspace, Args const& args) {
        std::string const& old_name = args.text("oldName");
        std::string const& new_name = args.text("newName");
        DocumentPtr before = workspace.document();
        CharacterRename renamed = rename_character(before, old_name, new_name);
        // Used only for the messages, where " Anna " appears as "ANNA"; rename_character gets both
        // names as they were typed.
        std::string old_key = text::to_upper(text::trim(old_name));
        // Getting the same pointer back means that nothing was renamed, so there is no change to
        // record.
        if (renamed.document == before)
            return Reply::ok(Json { { "unchanged", true }, { "count", 0 }, { "message", messages::character_not_found(old_key) } });
        // Said like "not found": the dialog's toast shows the sentence and nothing changed.
        if (auto refusal = outgrown_limit(*before, *renamed.document))
            return Reply::ok(Json { { "unchanged", true }, { "count", 0 }, { "message", std::move(*refusal) } });
        // Comes after the size check, so a refused rename is neither settled nor handed to
        // answer_change.
        DocumentPtr after = settle_user_change(*before, renamed.document);
        std::string message = messages::renamed_character(old_key, text::to_upper(text::trim(new_name)), renamed.count);
        return answer_change(workspace, before, after, Json { { "count", renamed.count }, { "message", message } });
    });
}

}
