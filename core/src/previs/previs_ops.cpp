/*
 * Registers the "previs." ops, the bridge between the interface and the board functions. An op
 * that works on a board rebuilds it from its "previs" argument, calls one function and, if it
 * changed something, sends the whole new record back. Nothing is stored here between calls; the
 * workspace is used only for its id maker, when media or a frame is added.
 */
#include <quillane/layout/running_time.h>
#include <quillane/op_table.h>
#include <quillane/previs/board.h>
#include <quillane/text/code_point.h>
#include <quillane/workspace/workspace.h>

namespace quillane {

namespace {

using previs::OrderedJson;
using project::Previs;

// The previs record an op works on, through its reader; it lives in the interface between ops.
Previs previs_of(Args const& args)
{
    // A record the reader rejects ends the op with an ArgumentError that carries the reader's own
    // message.
    auto read = project::read_previs(OrderedJson(args.object("previs")));
    if (!read)
        throw ArgumentError(read.error());
    return read.take();
}

Json record(Previs const& previs)
{
    return Json(project::previs_json(previs));
}

// Keeps an absent argument apart from an empty one. previs.previewKind depends on it: no
// "firstBytes" means missing media, while empty text means a file with no bytes.
std::optional<std::string> optional_text(Args const& args, std::string_view name)
{
    return args.has(name) ? std::optional<std::string>(args.text(name)) : std::nullopt;
}

// The interface sends bytes as Latin-1 text; a character above U+00FF is no byte and ends them.
std::string latin1_bytes(std::string_view text)
{
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        // Each code point becomes one byte. The first byte of a PNG, 0x89, arrives as U+0089,
        // which takes two bytes in UTF-8, and is turned back into the single byte that
        // preview_kind compares.
        auto point = text::decode_utf8(text, at);
        if (point.value > 0xFF)
            break;
        out.push_back(static_cast<char>(point.value));
        at += point.byte_length;
    }
    return out;
}

}

void add_previs_ops(OpTable& ops)
{
    ops.add("previs.uploadRefusal", [](Workspace&, Args const& args) {
        // The clamp comes before the unsigned cast; otherwise a size of -1 would turn into a huge
        // number and be refused as too large. The MIME type stays empty because upload_refusal
        // reads only the name and the size.
        previs::FileFacts file { args.text("name"), "", static_cast<std::uint64_t>(std::max<std::int64_t>(0, args.integer("size"))) };
        auto refusal = previs::upload_refusal(file);
        return Reply::ok(refusal ? Json(*refusal) : Json(nullptr));
    });
    // The entry to store the bytes under; the interface stores them first, then keeps the new record.
    ops.add("previs.addMedia", [](Workspace& workspace, Args const& args) {
        // Without a type the kind falls back on the file name, as media_kind does for an empty
        // one.
        previs::FileFacts file { args.text("name"), args.optional_text("mime").value_or(""),
            static_cast<std::uint64_t>(std::max<std::int64_t>(0, args.integer("size"))) };
        // A refusal is an error here, while previs.uploadRefusal returns the same text as an
        // ordinary value. It comes before the id is made, so a refused file uses none up.
        if (auto refusal = previs::upload_refusal(file))
            return Reply::error(*refusal);
        previs::MediaOptions options;
        // Assigned only when given, so the default in MediaOptions stands otherwise.
        if (auto category = optional_text(args, "category"))
            options.category = *category;
        options.scene_id = optional_text(args, "sceneId");
        options.shot_id = optional_text(args, "shotId");
        options.notes = optional_text(args, "notes");
        auto added = previs::add_media(previs_of(args), file, options, workspace.ids());
        return Reply::ok(Json { { "previs", record(added.previs) }, { "entry", Json(added.entry) } });
    });
    ops.add("previs.removeMedia", [](Workspace&, Args const& args) {
        return Reply::ok(record(previs::remove_media(previs_of(args), args.text("id"))));
    });
    ops.add("previs.updateMedia", [](Workspace&, Args const& args) {
        return Reply::ok(record(previs::update_media(previs_of(args), args.text("id"), OrderedJson(args.object("changes")))));
    });
    ops.add("previs.framesOf", [](Workspace&, Args const& args) {
        Json out = Json::array();
        // frames_of returns copies in scene order; a scene without frames gives an empty array.
        for (auto const& frame : previs::frames_of(previs_of(args), args.text("sceneId")))
            out.push_back(Json(frame));
        return Reply::ok(std::move(out));
    });
    ops.add("previs.addFrame", [](Workspace& workspace, Args const& args) {
        // Fields are optional: without them the frame starts with just its id, scene, order and an
        // empty caption.
        OrderedJson fields = args.has("fields") ? OrderedJson(args.object("fields")) : OrderedJson::object();
        auto added = previs::add_frame(previs_of(args), args.text("sceneId"), fields, workspace.ids());
        return Reply::ok(Json { { "previs", record(added.previs) }, { "id", added.id } });
    });
    ops.add("previs.updateFrame", [](Workspace&, Args const& args) {
        return Reply::ok(record(previs::update_frame(previs_of(args), args.text("id"), OrderedJson(args.object("changes")))));
    });
    ops.add("previs.removeFrame", [](Workspace&, Args const& args) {
        return Reply::ok(record(previs::remove_frame(previs_of(args), args.text("id"))));
    });
    ops.add("previs.moveFrame", [](Workspace&, Args const& args) {
        // The position is passed on unchecked because move_frame clamps it.
        return Reply::ok(record(previs::move_frame(previs_of(args), args.text("id"), args.integer("position"))));
    });
    // Seconds and the time text ("animatic :07") of a scene's panels, or of all without a scene.
    ops.add("previs.runningTime", [](Workspace&, Args const& args) {
        auto scene = optional_text(args, "sceneId");
        // The view refers to `scene`, which has to stay alive through the call.
        double seconds = previs::running_time(previs_of(args), scene ? std::optional<std::string_view>(*scene) : std::nullopt);
        return Reply::ok(Json { { "seconds", seconds }, { "text", layout::time_text(seconds) } });
    });
    ops.add("previs.previewKind", [](Workspace&, Args const& args) {
        auto first = optional_text(args, "firstBytes");
        // Declared outside the if because preview_kind receives a view into it.
        std::optional<std::string> bytes;
        if (first)
            bytes = latin1_bytes(*first);
        return Reply::ok(previs::preview_kind(OrderedJson(args.object("entry")),
            bytes ? std::optional<std::string_view>(*bytes) : std::nullopt));
    });
}

}
