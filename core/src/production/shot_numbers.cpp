/*
 * Turns a shot's place within its scene into letters and joins them to the scene's label number.
 * One path proposes the first number that no shot in the scene has yet; the other builds a slate
 * from the shot's position in the list, without reading its stored number. Neither changes the
 * production.
 */
#include "production/breakdown_support.h"

#include <quillane/production/on_set.h>
#include <quillane/text/utf16.h>

#include <unordered_set>

namespace quillane::production {

namespace {

constexpr std::string_view letters = "ABCDEFGHJKLMNPQRSTUVWXYZ";
constexpr std::size_t letter_count = letters.size();

}

std::string shot_letters(std::size_t n)
{
    // Sequences of one letter come first, then every two-letter one, then three: AA follows Z and AAA ZZ.
    std::size_t length = 1;
    std::size_t block = letter_count;
    while (n >= block) {
        n -= block;
        ++length;
        block *= letter_count;
    }
    std::string out(length, 'A');
    for (std::size_t i = length; i-- > 0;) {
        out[i] = letters[n % letter_count];
        n /= letter_count;
    }
    return out;
}

// Gaps are filled first: with A and C taken, B comes next.
std::optional<std::string> next_shot_number(OrderedJson const& production, SceneList const& scenes, std::string_view scene_id)
{
    std::optional<std::size_t> position;
    for (std::size_t i = 0; i < scenes.size() && !position; ++i)
        if (scenes[i].id == scene_id)
            position = i;
    if (!position)
        return std::nullopt;
    std::string const base = scene_label_number(scenes, *position);
    std::unordered_set<std::string> used;
    for (auto const& shot : detail::list(production, "shots"))
        if (detail::field(shot, "sceneId") == scene_id)
            used.insert(detail::field(shot, "number"));
    // At most as many tries as the scene has shots, plus one.
    for (std::size_t n = 0;; ++n) {
        std::string number = base + shot_letters(n);
        if (used.contains(number))
            continue;
        // Later tries are never shorter, so the first free number that is too long ends the
        // search.
        if (text::utf16_length(number) > max_slate)
            return std::nullopt;
        return number;
    }
}

std::string default_slate(SceneList const& scenes, std::size_t scene_index, std::optional<std::string_view> shot_id,
    OrderedJson const& production)
{
    if (scene_index >= scenes.size())
        return {};
    std::string const number = scene_label_number(scenes, scene_index);
    if (!shot_id)
        return number;
    std::size_t place = 0;
    for (auto const& shot : detail::list(production, "shots")) {
        if (detail::field(shot, "sceneId") != scenes[scene_index].id)
            continue;
        if (detail::field(shot, "id") == *shot_id)
            return number + shot_letters(place);
        ++place;
    }
    return number;
}

}
