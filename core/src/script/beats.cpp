/*
 * Edits the beats of a board, which the document keeps as an optional list, and makes scenes from
 * them. Documents are constant and shared, so an edit copies what it changes and returns a new
 * pointer by way of with_beats. When there is nothing to do, as with an unknown id, a full board
 * or an update without effect, the caller gets the same pointer back. New text and positions pass
 * through beat_text and board_position, which hold them within the limits.
 */
#include <quillane/script/beats.h>
#include <quillane/script/new_document.h>
#include <quillane/script/scenes.h>
#include <quillane/text/utf16.h>
#include <quillane/text/whitespace.h>

#include <algorithm>
#include <cmath>

namespace quillane::script {

namespace {

constexpr std::string_view default_color = "sand";

// Rounded half up as the web rounds; what is not a finite number counts as 0.
double board_position(double value)
{
    // Needed ahead of the clamp, which would let a NaN through and turn an infinity into the
    // largest position.
    if (!std::isfinite(value))
        return 0;
    // Before the clamp, 12.4 gives 12 and 12.5 gives 13; a negative position ends at 0.
    return std::clamp(std::floor(value + 0.5), 0.0, beat_limits::max_position);
}

std::string beat_text(std::string_view text)
{
    return std::string(text::cut_utf16(text, beat_limits::text));
}

std::optional<std::size_t> find_beat(Document const& document, std::string_view id)
{
    if (!document.beats)
        return std::nullopt;
    for (std::size_t i = 0; i < document.beats->size(); ++i) {
        if ((*document.beats)[i].id == id)
            return i;
    }
    return std::nullopt;
}

DocumentPtr with_beats(Document document, std::vector<Beat> beats)
{
    // An empty list is stored as no list, so removing the last beat also drops the beats key from
    // the JSON.
    if (beats.empty())
        document.beats.reset();
    else
        document.beats = std::move(beats);
    return std::make_shared<Document const>(std::move(document));
}

}

Created add_beat(DocumentPtr const& document, IdMaker& ids, double x, double y, std::string_view text,
    std::optional<std::string> color)
{
    std::vector<Beat> beats = document->beats.value_or(std::vector<Beat> {});
    // A full board returns the same document with an empty id, before ids is asked for a new one.
    if (beats.size() >= beat_limits::beats)
        return { document, {} };
    Beat beat { .id = ids.make("beat"), .text = beat_text(text), .x = board_position(x), .y = board_position(y),
        .color = color ? std::move(color) : std::string(default_color), .scene_id = std::nullopt };
    // Copied out before the beat is moved into the list, because the result still needs it.
    std::string id = beat.id;
    beats.push_back(std::move(beat));
    return { with_beats(*document, std::move(beats)), std::move(id) };
}

DocumentPtr update_beat(DocumentPtr const& document, std::string_view beat_id, BeatChanges const& changes)
{
    auto at = find_beat(*document, beat_id);
    if (!at)
        return document;
    Beat beat = (*document->beats)[*at];
    if (changes.text)
        beat.text = beat_text(*changes.text);
    if (changes.x)
        beat.x = board_position(*changes.x);
    if (changes.y)
        beat.y = board_position(*changes.y);
    if (changes.color)
        beat.color = *changes.color;
    if (changes.scene_id)
        beat.scene_id = *changes.scene_id;
    // Compared after rounding, so moving x from 40 to 40.3 changes nothing and returns the old
    // pointer.
    if (beat == (*document->beats)[*at])
        return document;
    std::vector<Beat> beats = *document->beats;
    beats[*at] = std::move(beat);
    return with_beats(*document, std::move(beats));
}

DocumentPtr remove_beat(DocumentPtr const& document, std::string_view beat_id)
{
    auto at = find_beat(*document, beat_id);
    if (!at)
        return document;
    std::vector<Beat> beats = *document->beats;
    beats.erase(beats.begin() + static_cast<std::ptrdiff_t>(*at));
    return with_beats(*document, std::move(beats));
}

Created scene_from_beat(DocumentPtr const& document, IdMaker& ids, std::string_view beat_id,
    std::optional<std::string_view> after_scene_id)
{
    auto at = find_beat(*document, beat_id);
    if (!at)
        return { document, {} };
    Beat beat = (*document->beats)[*at];

    Blocks scene;
    scene.push_back(std::make_shared<Block const>(new_block(ids, BlockType::SceneHeading)));
    // A beat with nothing but white space gives an empty synopsis, and the scene then has just its
    // heading and action blocks.
    std::string synopsis = beat_text(text::trim(text::collapse_white_space(beat.text)));
    if (!synopsis.empty())
        scene.push_back(std::make_shared<Block const>(new_block(ids, BlockType::Synopsis, std::move(synopsis))));
    scene.push_back(std::make_shared<Block const>(new_block(ids, BlockType::Action)));
    std::string heading_id = scene.front()->id;

    Blocks blocks = document->blocks;
    // The end of the script is the fallback: an after_scene_id that scene_span doesn't find leaves
    // the position there, so the scene is still added.
    std::size_t position = blocks.size();
    if (after_scene_id) {
        if (auto span = scene_span(blocks, *after_scene_id))
            position = span->end;
    }
    blocks.insert(blocks.begin() + static_cast<std::ptrdiff_t>(position), scene.begin(), scene.end());

    Document changed = *document;
    changed.blocks = std::move(blocks);
    std::vector<Beat> beats = *document->beats;
    // The heading's id stands for the scene, so the beat is linked to it, replacing any link it
    // had before.
    beats[*at].scene_id = heading_id;
    return { with_beats(std::move(changed), std::move(beats)), std::move(heading_id) };
}

}
