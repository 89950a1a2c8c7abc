#pragma once

#include <quillane/project/previs.h>
#include <quillane/script/ids.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The storyboard panels and the previs files of a project: each operation answers a new previs record.
namespace quillane::previs {

using project::Previs;
using text::OrderedJson;

inline constexpr std::uint64_t largest_upload = 536'870'912;

/// What the file chooser or a drop tells about a file.
struct FileFacts {
    std::string name;
    std::string mime;
    std::uint64_t size = 0;
};

/// Where an upload is filed.
struct MediaOptions {
    std::string category = "previs";
    std::optional<std::string> scene_id;
    std::optional<std::string> shot_id;
    std::optional<std::string> notes;
};

/// "image", "video", "audio", "pdf", "model" or "other", from the type and the name.
std::string media_kind(std::string_view mime, std::string_view name);

/// The name without folders or control characters, at most 200 characters, "file" when nothing is left.
std::string clean_file_name(std::string_view name);

/// "{fileName} is larger than 512 MB." for a file too large to store; nothing otherwise.
std::optional<std::string> upload_refusal(FileFacts const&);

struct AddedMedia {
    Previs previs;
    OrderedJson entry;
};

/// A new media entry ("m_…", address "local:{id}") appended to `media`. An unknown category is "previs".
AddedMedia add_media(Previs const&, FileFacts const&, MediaOptions const&, script::IdMaker&);

/// Removes the entry and clears `assetId` on every frame that used it.
Previs remove_media(Previs const&, std::string_view id);

/// Files an entry anew: `category` (one of the categories, else left as it was), `sceneId`, `shotId`
/// and `notes`; a null or empty text removes the field. Other fields stay as uploaded.
Previs update_media(Previs const&, std::string_view id, OrderedJson const& changes);

/// The scene's frames sorted by `order`.
std::vector<OrderedJson> frames_of(Previs const&, std::string_view scene_id);

struct AddedFrame {
    Previs previs;
    std::string id;
};

/// A new frame ("f_…") at the end of the scene's frames, caption "" unless given.
AddedFrame add_frame(Previs const&, std::string_view scene_id, OrderedJson const& fields, script::IdMaker&);

/// Merges the changes over the frame, keeping its id (a null removes a field).
Previs update_frame(Previs const&, std::string_view id, OrderedJson const& changes);

/// Removes the frame and renumbers its scene's frames from 0.
Previs remove_frame(Previs const&, std::string_view id);

/// Puts the frame at the position among its scene's frames (clamped), then renumbers them from 0.
Previs move_frame(Previs const&, std::string_view id, std::int64_t position);

/// Seconds of the scene's frames (all frames without a scene), a frame without `seconds` counting 2.
double running_time(Previs const&, std::optional<std::string_view> scene_id);

/// How a card may show a stored file: "image" (only when the bytes are PNG, JPEG, GIF or WebP),
/// "video", "audio", "pdf" (only when the bytes begin with "%PDF-"), "missing" without bytes, else
/// "download". `first_bytes` holds raw bytes. Nothing is ever shown as a page.
std::string preview_kind(OrderedJson const& entry, std::optional<std::string_view> first_bytes);

}
