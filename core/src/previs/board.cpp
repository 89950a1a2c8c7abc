/*
 * Edits and queries a previs record, which holds media entries and the frames of each scene. The
 * editing functions leave their input alone and return a changed copy, or a plain copy when the id
 * is not found. A frame names its media through "assetId" and its scene through "sceneId". Its
 * place in the scene comes from "order" and not from its index in the vector, so removing and
 * moving frames go through scene_positions and renumber.
 */
#include <quillane/previs/board.h>
#include <quillane/text/code_point.h>
#include <quillane/text/iso_time.h>
#include <quillane/text/letter_case.h>
#include <quillane/text/utf16.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace quillane::previs {

namespace {

// A missing field and one that is not text both read as empty. The view points into the record, so
// it ends with the record or with a change to that field.
std::string_view text_of(OrderedJson const& record, char const* field)
{
    auto found = record.find(field);
    return found != record.end() && found->is_string() ? std::string_view(found->get_ref<std::string const&>()) : std::string_view();
}

// A frame without a numeric order counts as 0 and so sorts among the first of its scene.
double order_of(OrderedJson const& frame)
{
    auto found = frame.find("order");
    return found != frame.end() && found->is_number() ? found->get<double>() : 0;
}

// The frames of a scene as positions in `frames`, in their order (ties keep list order).
std::vector<std::size_t> scene_positions(std::vector<OrderedJson> const& frames, std::string_view scene_id)
{
    std::vector<std::size_t> positions;
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (text_of(frames[i], "sceneId") == scene_id)
            positions.push_back(i);
    std::stable_sort(positions.begin(), positions.end(),
        [&](std::size_t a, std::size_t b) { return order_of(frames[a]) < order_of(frames[b]); });
    return positions;
}

// `ordered` holds positions in `frames`. The frames stay where they are; only their "order" is
// rewritten, as 0, 1, 2 and so on without gaps.
void renumber(std::vector<OrderedJson>& frames, std::vector<std::size_t> const& ordered)
{
    for (std::size_t i = 0; i < ordered.size(); ++i)
        frames[ordered[i]]["order"] = i;
}

// With duplicate ids the first record wins.
std::optional<std::size_t> find_id(std::vector<OrderedJson> const& list, std::string_view id)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (text_of(list[i], "id") == id)
            return i;
    return std::nullopt;
}

bool is_category(std::string_view category)
{
    static constexpr std::array<std::string_view, 7> categories { "previs", "animatic", "storyboard", "lookbook", "location", "reference", "other" };
    return std::find(categories.begin(), categories.end(), category) != categories.end();
}

}

// The MIME type goes first and the file name only helps where the type does not settle it:
// "video/mp4" named "plan.pdf" is a video, while an empty type with "Chair.GLB" is a model,
// because both texts are lowercased before the tests.
std::string media_kind(std::string_view mime, std::string_view name)
{
    std::string type = text::to_lower(mime);
    std::string lower = text::to_lower(name);
    if (type.starts_with("image/"))
        return "image";
    if (type.starts_with("video/"))
        return "video";
    if (type.starts_with("audio/"))
        return "audio";
    if (type == "application/pdf" || lower.ends_with(".pdf"))
        return "pdf";
    // Without a dot the extension stays empty, which matches none of the model formats.
    auto dot = lower.rfind('.');
    std::string_view extension = dot == std::string::npos ? std::string_view() : std::string_view(lower).substr(dot + 1);
    static constexpr std::array<std::string_view, 10> models { "usd", "usdz", "fbx", "obj", "gltf", "glb", "blend", "c4d", "ma", "mb" };
    if (type.starts_with("model/") || std::find(models.begin(), models.end(), extension) != models.end())
        return "model";
    return "other";
}

// Keeps what follows the last slash of either kind, so "shots/day1/a.png" becomes "a.png". A name
// with nothing left, such as "shots/", becomes "file".
std::string clean_file_name(std::string_view name)
{
    auto slash = name.find_last_of("/\\");
    if (slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    std::string out;
    // Steps by whole code points, so a control character is dropped without splitting a multi-byte
    // one. The range tests cover U+0000 to U+001F and U+007F to U+009F.
    for (std::size_t at = 0; at < name.size();) {
        auto point = text::decode_utf8(name, at);
        if (!(point.value < 0x20 || (point.value >= 0x7F && point.value <= 0x9F)))
            out.append(name.substr(at, point.byte_length));
        at += point.byte_length;
    }
    // The cut comes after the removal, so dropped characters do not use up the 200 UTF-16 units.
    out = std::string(text::cut_utf16(out, 200));
    return out.empty() ? std::string("file") : out;
}

// A file of exactly largest_upload is still accepted.
std::optional<std::string> upload_refusal(FileFacts const& file)
{
    if (file.size > largest_upload)
        return clean_file_name(file.name) + " is larger than 512 MB.";
    return std::nullopt;
}

// Does not test the size itself; the previs.addMedia op asks upload_refusal first. The stored uri
// is built from the new id, so the entry's id also names its bytes.
AddedMedia add_media(Previs const& previs, FileFacts const& file, MediaOptions const& options, script::IdMaker& ids)
{
    std::string id = ids.make("m");
    // The kind is judged from the cleaned name and the shortened type, the same values the entry
    // stores.
    std::string name = clean_file_name(file.name);
    std::string mime(text::cut_utf16(file.mime, 100));
    OrderedJson entry { { "id", id }, { "kind", media_kind(mime, name) },
        { "category", is_category(options.category) ? options.category : std::string("previs") }, { "name", name }, { "mime", mime },
        { "size", file.size }, { "uri", "local:" + id } };
    // An empty link or note counts as not given, so the entry has no key for it rather than an
    // empty one.
    if (options.scene_id && !options.scene_id->empty())
        entry["sceneId"] = *options.scene_id;
    if (options.shot_id && !options.shot_id->empty())
        entry["shotId"] = *options.shot_id;
    if (options.notes && !options.notes->empty())
        entry["notes"] = *options.notes;
    entry["createdAt"] = text::iso_time(ids.environment().now_milliseconds());
    Previs out = previs;
    out.media.push_back(entry);
    return { std::move(out), std::move(entry) };
}

// Frames that showed the entry stay on the board and only lose their "assetId", so no frame points
// at media that is gone.
Previs remove_media(Previs const& previs, std::string_view id)
{
    auto at = find_id(previs.media, id);
    if (!at)
        return previs;
    Previs out = previs;
    out.media.erase(out.media.begin() + static_cast<std::ptrdiff_t>(*at));
    for (auto& frame : out.frames)
        if (text_of(frame, "assetId") == id)
            frame.erase("assetId");
    return out;
}

// Only the category, the two links and the notes can change; other keys in `changes` are ignored,
// so id, kind, name and uri stay as add_media wrote them.
Previs update_media(Previs const& previs, std::string_view id, OrderedJson const& changes)
{
    auto at = find_id(previs.media, id);
    if (!at || !changes.is_object())
        return previs;
    OrderedJson entry = previs.media[*at];
    for (auto const& [key, value] : changes.items()) {
        // An unknown category leaves the old one standing, and so does null, since an entry is
        // meant to have one.
        if (key == "category") {
            if (value.is_string() && is_category(value.get_ref<std::string const&>()))
                entry[key] = value;
        } else if (key == "sceneId" || key == "shotId" || key == "notes") {
            // Here null and empty text both remove the field, while a value of another type, such
            // as a number, is ignored.
            if (value.is_string() && !value.get_ref<std::string const&>().empty())
                entry[key] = value;
            else if (value.is_null() || value.is_string())
                entry.erase(key);
        }
    }
    if (entry == previs.media[*at])
        return previs;
    Previs out = previs;
    out.media[*at] = std::move(entry);
    return out;
}

std::vector<OrderedJson> frames_of(Previs const& previs, std::string_view scene_id)
{
    std::vector<OrderedJson> out;
    for (auto position : scene_positions(previs.frames, scene_id))
        out.push_back(previs.frames[position]);
    return out;
}

// The new order is the number of frames the scene already has: with orders 0, 1 and 2 the new
// frame gets 3 and comes last.
AddedFrame add_frame(Previs const& previs, std::string_view scene_id, OrderedJson const& fields, script::IdMaker& ids)
{
    std::string id = ids.make("f");
    OrderedJson frame { { "id", id }, { "sceneId", scene_id }, { "order", scene_positions(previs.frames, scene_id).size() },
        { "caption", "" } };
    // The id, scene and order set above win over the caller's fields. A null is skipped, so a null
    // caption leaves the empty one.
    if (fields.is_object())
        for (auto const& [key, value] : fields.items())
            if (key != "id" && key != "sceneId" && key != "order" && !value.is_null())
                frame[key] = value;
    Previs out = previs;
    out.frames.push_back(std::move(frame));
    return { std::move(out), std::move(id) };
}

// Merges `changes` into the frame: null removes a field and other values replace it. Only "id" is
// protected; "sceneId" and "order" are taken as given, unlike in add_frame.
Previs update_frame(Previs const& previs, std::string_view id, OrderedJson const& changes)
{
    auto at = find_id(previs.frames, id);
    if (!at || !changes.is_object())
        return previs;
    OrderedJson frame = previs.frames[*at];
    for (auto const& [key, value] : changes.items()) {
        if (key == "id")
            continue;
        if (value.is_null())
            frame.erase(key);
        else
            frame[key] = value;
    }
    if (frame == previs.frames[*at])
        return previs;
    Previs out = previs;
    out.frames[*at] = std::move(frame);
    return out;
}

Previs remove_frame(Previs const& previs, std::string_view id)
{
    auto at = find_id(previs.frames, id);
    if (!at)
        return previs;
    Previs out = previs;
    // Copied into a string because text_of returns a view into the frame that the next line
    // erases.
    std::string scene(text_of(out.frames[*at], "sceneId"));
    out.frames.erase(out.frames.begin() + static_cast<std::ptrdiff_t>(*at));
    // Closes the gap: orders 0, 1, 2, 3 without the second frame become 0, 1, 2.
    renumber(out.frames, scene_positions(out.frames, scene));
    return out;
}

// `position` counts among the other frames of the scene, after the moved one is taken out. In A,
// B, C, D, moving A to 2 leaves B, C, D and then gives B, C, A, D.
Previs move_frame(Previs const& previs, std::string_view id, std::int64_t position)
{
    auto at = find_id(previs.frames, id);
    if (!at)
        return previs;
    Previs out = previs;
    auto ordered = scene_positions(out.frames, text_of(out.frames[*at], "sceneId"));
    // The list was selected by this frame's own scene, so the find always hits.
    ordered.erase(std::find(ordered.begin(), ordered.end(), *at));
    // Out-of-range positions go to the nearest end: with three other frames, -5 becomes 0 and 99
    // becomes 3.
    auto place = static_cast<std::size_t>(std::clamp<std::int64_t>(position, 0, static_cast<std::int64_t>(ordered.size())));
    ordered.insert(ordered.begin() + static_cast<std::ptrdiff_t>(place), *at);
    renumber(out.frames, ordered);
    return out;
}

// Without a scene the frames of all scenes count. A frame whose "seconds" is missing, not a number
// or not finite counts as 2, so 3, none and 1.5 add up to 6.5.
double running_time(Previs const& previs, std::optional<std::string_view> scene_id)
{
    double total = 0;
    for (auto const& frame : previs.frames) {
        if (scene_id && text_of(frame, "sceneId") != *scene_id)
            continue;
        auto seconds = frame.find("seconds");
        bool has = seconds != frame.end() && seconds->is_number() && std::isfinite(seconds->get<double>());
        total += has ? seconds->get<double>() : 2;
    }
    return total;
}

namespace {

// An SVG or HTML file typed "image/" must not reach an image element: only raster formats do.
bool is_raster_image(std::string_view bytes)
{
    using namespace std::string_view_literals;
    // A WebP file carries "RIFF", four bytes of size and then "WEBP". The length test has to come
    // before substr, which throws when the start lies past the end.
    return bytes.starts_with("\x89PNG\r\n\x1A\n"sv) || bytes.starts_with("\xFF\xD8\xFF"sv) || bytes.starts_with("GIF87a"sv)
        || bytes.starts_with("GIF89a"sv) || (bytes.size() >= 12 && bytes.starts_with("RIFF"sv) && bytes.substr(8, 4) == "WEBP"sv);
}

}

// Images and PDFs must show the right first bytes, since their stored kind came from a claimed
// type or name. Video and audio go by the stored kind alone. No bytes at all means "missing", and
// whatever is left, models included, is offered as a download.
std::string preview_kind(OrderedJson const& entry, std::optional<std::string_view> first_bytes)
{
    if (!first_bytes)
        return "missing";
    std::string_view kind = text_of(entry, "kind");
    if (kind == "image")
        return is_raster_image(*first_bytes) ? "image" : "download";
    if (kind == "video" || kind == "audio")
        return std::string(kind);
    if (kind == "pdf" && first_bytes->starts_with("%PDF-"))
        return "pdf";
    return "download";
}

}
