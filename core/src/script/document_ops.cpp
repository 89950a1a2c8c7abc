/*
 * Registers the operations that read, change and replace the script held by the workspace.
 * Handlers that change it keep the current document as `before`, have a helper build a changed
 * copy, and pass both to answer_change; the old document is not edited in place. document.new and
 * document.newFromTemplate go through replace_document instead, which puts a whole new document
 * in. Refused input is answered with Reply::error before the workspace gets a new document. The
 * styles, formats and templates operations work without the workspace.
 */
#include "script_args.h"

#include <quillane/script/document_json.h>
#include <quillane/script/edit_list.h>
#include <quillane/script/format_switch.h>
#include <quillane/script/messages.h>
#include <quillane/script/new_document.h>
#include <quillane/script/notes.h>
#include <quillane/script/scenes.h>
#include <quillane/script/script_format.h>
#include <quillane/script/script_template.h>
#include <quillane/script/styles.h>
#include <quillane/script/title_page_editor.h>
#include <quillane/text/utf16.h>
#include <quillane/workspace/user_change.h>

#include <unordered_set>

namespace quillane::script {

namespace {

// Block types are written as their text ids, and each flow becomes an object that maps the `from`
// type to the `to` type.
Json format_json(ScriptFormat const& format)
{
    auto types = [](std::vector<BlockType> const& list) {
        Json out = Json::array();
        for (BlockType type : list)
            out.push_back(block_type_id(type));
        return out;
    };
    auto flow = [](std::vector<FlowStep> const& steps) {
        // The object holds one value per key, so of two steps with the same `from` type the later
        // one wins.
        Json out = Json::object();
        for (FlowStep const& step : steps)
            out[std::string(block_type_id(step.from))] = block_type_id(step.to);
        return out;
    };
    Json out { { "id", format_id_text(format.id) }, { "name", format.name }, { "kind", format_kind_text(format.kind) },
        { "palette", types(format.palette) }, { "laidOut", types(format.laid_out) },
        { "enterFlow", flow(format.enter_flow) }, { "tabFlow", flow(format.tab_flow) },
        { "disabledRules", format.disabled_rules } };
    // A format without a length has no "length" key at all, rather than a null one, so readers
    // must test for the key.
    if (format.length)
        out["length"] = { { "min", format.length->min }, { "max", format.length->max }, { "unit", format.length->unit } };
    return out;
}

// The entry's text goes out under "text" for a section but under "heading" for a scene. Only
// sections carry a depth, and only scenes an index.
Json outline_json(OutlineEntry const& entry)
{
    if (entry.kind == OutlineEntry::Kind::Section)
        return { { "kind", "section" }, { "id", entry.id }, { "depth", entry.depth }, { "text", entry.text } };
    Json out { { "kind", "scene" }, { "id", entry.id }, { "index", entry.index }, { "heading", entry.text } };
    // The synopsis id is read without a test of its own, so whoever fills an OutlineEntry must set
    // both or neither.
    if (entry.synopsis) {
        out["synopsis"] = *entry.synopsis;
        out["synopsisId"] = *entry.synopsis_id;
    }
    return out;
}

// The returned view points into `holder`, not into a string of its own. The caller must keep
// `holder` alive and unchanged for as long as the view is used.
std::optional<std::string_view> optional_id(Args const& args, std::string_view name, std::optional<std::string>& holder)
{
    holder = args.optional_text(name);
    if (!holder)
        return std::nullopt;
    return std::string_view(*holder);
}

// An id two blocks would share after the edits; the document could no longer be read back.
std::optional<std::string> shared_block_id(Document const& document)
{
    // The set holds views of the ids, which the document's blocks keep alive during the loop. For
    // the ids a, b, a the third insert fails and "a" is returned.
    std::unordered_set<std::string_view> seen;
    for (BlockPtr const& block : document.blocks) {
        if (!seen.insert(block->id).second)
            return block->id;
    }
    return std::nullopt;
}

// The id is copied before the move, because the pointer is empty afterwards. The version is read
// after set_document, so the reply carries the one that belongs to the new document.
Reply replace_document(Workspace& workspace, DocumentPtr document)
{
    std::string id = document->id;
    workspace.set_document(std::move(document));
    return Reply::ok(Json { { "version", workspace.document_version() }, { "id", id } });
}

}

// The handlers capture nothing and get the workspace with each call, so one table can serve more
// than one workspace.
void add_document_ops(OpTable& ops)
{
    ops.add("document.get", [](Workspace& workspace, Args const&) {
        return Reply::ok(Json { { "version", workspace.document_version() },
            { "document", Json(document_to_json(*workspace.document())) } });
    });

    // What a view needs to choose how to show the script, without the whole document.
    ops.add("document.getFormat", [](Workspace& workspace, Args const&) {
        ScriptFormat const& format = script_format(workspace.document()->format);
        return Reply::ok(Json { { "format", format_id_text(format.id) }, { "kind", format_kind_text(format.kind) } });
    });

    // Works as a patch: a key that is absent keeps its value, and an empty text clears the field.
    // Everything is collected in a local copy of the spot, so a refusal halfway through leaves the
    // document as it was.
    ops.add("document.setSpot", [](Workspace& workspace, Args const& args) {
        DocumentPtr before = workspace.document();
        if (!before->spot)
            return Reply::error(messages::not_a_spot);
        SpotInfo spot = *before->spot;
        if (args.has("length")) {
            double length = args.number("length");
            // Written as a negated range so that NaN, which fails every comparison, is refused
            // too. Zero is refused, while max_length itself is accepted.
            if (!(length > 0 && length <= spot_limits::max_length))
                return Reply::error(messages::bad_spot_length);
            spot.length = length;
        }
        // Ties an argument key to the label used in the error and to the member of the local
        // `spot` it fills, so one loop checks and stores all four texts.
        struct Field {
            char const* key;
            char const* label;
            std::optional<std::string>* value;
        };
        for (Field field : { Field { "client", "The client", &spot.client }, Field { "product", "The product", &spot.product },
                 Field { "adCode", "The ISCI or Ad-ID code", &spot.ad_code }, Field { "version", "The version", &spot.version } }) {
            auto text = args.optional_text(field.key);
            if (!text)
                continue;
            // The limit counts UTF-16 code units, not bytes: "é" counts as one though it takes two
            // bytes in UTF-8, and an emoji outside the basic plane counts as two. A text exactly
            // at the limit passes.
            if (text::utf16_length(*text) > spot_limits::field)
                return Reply::error(messages::bad_spot_field(field.label));
            *field.value = text->empty() ? std::nullopt : std::optional<std::string>(*text);
        }
        // Comparing the whole value also catches a call that only repeats what is stored, or that
        // gives no keys. Such a call never reaches answer_change.
        if (spot == *before->spot)
            return Reply::ok(Json { { "unchanged", true } });
        // The copy duplicates the list of block pointers but not the blocks, which both documents
        // go on sharing.
        auto after = std::make_shared<Document>(*before);
        after->spot = std::move(spot);
        return answer_change(workspace, before, after);
    });

    // The blocks a view draws, by id, without the whole document; unknown ids are left out.
    ops.add("document.getBlocks", [](Workspace& workspace, Args const& args) {
        Document const& document = *workspace.document();
        Json out = Json::array();
        for (Json const& id : args.array("ids")) {
            // A non-string id is skipped like an unknown one, so the answer can be shorter than
            // the request. Blocks come in the order asked for, and callers must match them by id,
            // not by position.
            if (!id.is_string())
                continue;
            if (auto index = find_block(document.blocks, id.get<std::string>()))
                out.push_back(Json(block_to_json(*document.blocks[*index])));
        }
        return Reply::ok(std::move(out));
    });

    // An unknown format is refused before anything is built, so the current script stays in place.
    ops.add("document.new", [](Workspace& workspace, Args const& args) {
        std::string const& text = args.text("format");
        auto format = format_id_from_text(text);
        if (!format)
            return Reply::error(messages::unknown_format(text));
        return replace_document(workspace, blank_document(workspace.ids(), *format));
    });

    // Only `format` changes, as its own undo step; the editor takes the new format from its delta.
    ops.add("document.setFormat", [](Workspace& workspace, Args const& args) {
        std::string const& text = args.text("format");
        auto format = format_id_from_text(text);
        if (!format)
            return Reply::error(messages::unknown_format(text));
        DocumentPtr before = workspace.document();
        // When the format is already the current one, set_format hands back `before` itself, and
        // answer_change then gets the same pointer twice. A switch between an audio-visual format
        // and one of another kind comes back as an error.
        DocumentOutcome outcome = set_format(before, *format);
        if (!outcome.ok())
            return Reply::error(outcome.error);
        return answer_change(workspace, before, outcome.document);
    });

    ops.add("document.newFromTemplate", [](Workspace& workspace, Args const& args) {
        std::string const& id = args.text("template");
        ScriptTemplate const* found = find_script_template(id);
        if (!found)
            return Reply::error(messages::unknown_template(id));
        return replace_document(workspace, found->build(workspace.ids()));
    });

    // The list is applied as a whole or not at all: an unreadable edit, a refusal from apply_edits
    // or a shared id each return before answer_change is called.
    ops.add("document.applyEdits", [](Workspace& workspace, Args const& args) {
        auto edits = read_edits(args.array("edits"));
        if (auto* error = std::get_if<std::string>(&edits))
            return Reply::error(std::move(*error));
        DocumentPtr before = workspace.document();
        EditOutcome outcome = apply_edits(before, std::get<std::vector<BlockEdit>>(edits));
        if (!outcome.ok())
            return Reply::error(outcome.error);
        // apply_edits returns the same pointer when nothing changed, so the scan over all blocks
        // is skipped then. A clash can come from an update that sets a new id, or from an insert
        // whose block carries an id already in use.
        if (outcome.document != before) {
            if (auto shared = shared_block_id(*outcome.document))
                return Reply::error(messages::duplicate_block_id(*shared));
        }
        return answer_change(workspace, before, settle_user_change(*before, outcome.document));
    });

    ops.add("document.moveScene", [](Workspace& workspace, Args const& args) {
        // Declared out here because optional_id returns a view into it, which move_scene still
        // reads.
        std::optional<std::string> target;
        DocumentPtr before = workspace.document();
        return answer_change(workspace, before,
            settle_user_change(*before, move_scene(before, args.text("id"), optional_id(args, "targetId", target))));
    });

    ops.add("document.insertSection", [](Workspace& workspace, Args const& args) {
        // The range is checked on the 64-bit value before it is narrowed to int. Otherwise
        // 4294967297 would end up as 1 in a 32-bit int and pass. Both limits are themselves
        // allowed.
        std::int64_t depth = args.has("depth") ? args.integer("depth") : 1;
        if (depth < block_limits::min_depth || depth > block_limits::max_depth)
            return Reply::error(messages::bad_section_depth);
        std::optional<std::string> target;
        DocumentPtr before = workspace.document();
        // A missing text gives a section with empty text. The new id goes back in the reply, so
        // the caller can address the section without searching for it.
        Created made = insert_section(before, workspace.ids(), args.optional_text("text").value_or(""),
            static_cast<int>(depth), optional_id(args, "targetId", target));
        return answer_change(workspace, before, settle_user_change(*before, made.document), Json { { "id", made.id } });
    });

    ops.add("document.setSynopsis", [](Workspace& workspace, Args const& args) {
        DocumentPtr before = workspace.document();
        return answer_change(workspace, before,
            settle_user_change(*before, set_synopsis(before, workspace.ids(), args.text("headingId"), args.text("text"))));
    });

    ops.add("document.outline", [](Workspace& workspace, Args const&) {
        Json entries = Json::array();
        for (OutlineEntry const& entry : outline_entries(*workspace.document()))
            entries.push_back(outline_json(entry));
        return Reply::ok(std::move(entries));
    });

    ops.add("document.setTitlePage", [](Workspace& workspace, Args const& args) {
        // The values are matched to the fields by position, and a swapped pair would still
        // compile, so the order must follow TitlePageFields. An absent key stays empty here and is
        // distinct from an empty text.
        TitlePageFields fields { args.optional_text("title"), args.optional_text("credit"), args.optional_text("authors"),
            args.optional_text("source"), args.optional_text("draftDate"), args.optional_text("contact"),
            args.optional_text("notice") };
        // Keystrokes in the side bar's title field group as "title", those of the dialog as "title-page".
        auto group_key = args.optional_text("groupKey").value_or("");
        // A missing key and an empty one are treated alike and both pass; any other text is
        // refused before the title page is changed.
        if (group_key != "" && group_key != "title" && group_key != "title-page")
            return Reply::error(messages::bad_title_group_key);
        DocumentPtr before = workspace.document();
        return answer_change(workspace, before, set_title_page(before, fields), Json::object(), group_key);
    });

    ops.add("styles.normalise", [](Workspace&, Args const& args) {
        StyleRuns runs = normalise_styles(args.text("text"), loose_style_runs(args.array("runs")));
        return Reply::ok(Json(style_runs_to_json(runs)));
    });

    // Reads the runs through loose_style_runs as styles.normalise does, so both operations take
    // the same form of input.
    ops.add("styles.pieces", [](Workspace&, Args const& args) {
        Json pieces = Json::array();
        for (StyledPiece const& piece : styled_pieces(args.text("text"), loose_style_runs(args.array("runs")))) {
            pieces.push_back({ { "text", piece.text }, { "bold", piece.bold }, { "italic", piece.italic },
                { "underline", piece.underline } });
        }
        return Reply::ok(std::move(pieces));
    });

    ops.add("formats.list", [](Workspace&, Args const&) {
        Json formats = Json::array();
        for (ScriptFormat const& format : script_formats())
            formats.push_back(format_json(format));
        return Reply::ok(std::move(formats));
    });

    // The "id" given here is what document.newFromTemplate expects as `template`.
    ops.add("templates.list", [](Workspace&, Args const&) {
        Json templates = Json::array();
        for (ScriptTemplate const& entry : script_templates()) {
            templates.push_back({ { "id", entry.id }, { "name", entry.name }, { "hint", entry.hint },
                { "format", format_id_text(entry.format) } });
        }
        return Reply::ok(std::move(templates));
    });
}

}
