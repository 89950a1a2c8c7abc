#include "production/breakdown_support.h"

#include <quillane/production/messages.h>
#include <quillane/production/on_set.h>
#include <quillane/production/on_set_messages.h>
#include <quillane/production/record_ids.h>
#include <quillane/text/utf16.h>

#include <algorithm>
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
        if (text::utf16_length(number) > max_slate)
            return std::nullopt;
        return number;
    }
}

OnSetChange add_shot(OrderedJson const& production, SceneList const& scenes, std::string_view scene_id, Environment& environment)
{
    bool const known = std::any_of(scenes.begin(), scenes.end(), [&](SceneEntry const& scene) { return scene.id == scene_id; });
    if (!known)
        return { production, std::string(messages::no_such_scene), {} };
    auto number = next_shot_number(production, scenes, scene_id);
    if (!number)
        return { production, std::string(messages::shot_number_too_long), {} };
    // The reader keeps the first 5,000 shots; one more would vanish at the next load.
    if (detail::list(production, "shots").size() >= 5'000)
        return { production, std::string(messages::collection_full), {} };
    OrderedJson shot = OrderedJson::object();
    std::string const id = uuid_id(environment, "shot");
    shot["id"] = id;
    shot["sceneId"] = scene_id;
    shot["number"] = *number;
    shot["size"] = "WS";
    shot["description"] = "";
    OrderedJson out = production;
    if (!out.contains("shots") || !out["shots"].is_array())
        out["shots"] = OrderedJson::array();
    out["shots"].push_back(std::move(shot));
    return { std::move(out), std::nullopt, id };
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
