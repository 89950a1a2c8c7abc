/*
 * Adds one shot with default values to a scene of the production record. The scene is looked up
 * first, then a number is chosen, and put_record adds the record last. A refusal at any of these
 * steps hands back the production as it was given, with a message and an empty id.
 */
#include <quillane/production/on_set.h>
#include <quillane/production/on_set_messages.h>
#include <quillane/production/record_ids.h>
#include <quillane/production/record_updates.h>

namespace quillane::production {

OnSetChange add_shot(OrderedJson const& production, SceneList const& scenes, std::string_view scene_id, Environment& environment)
{
    bool known = false;
    for (auto const& scene : scenes)
        known = known || scene.id == scene_id;
    if (!known)
        return { production, std::string(messages::no_such_scene), {} };
    auto number = next_shot_number(production, scenes, scene_id);
    if (!number)
        return { production, std::string(messages::shot_number_too_long), {} };
    std::string id = uuid_id(environment, "shot");
    auto put = put_record(production, "shots",
        OrderedJson { { "id", id }, { "sceneId", scene_id }, { "number", *number }, { "size", "WS" }, { "description", "" } });
    if (put.refusal)
        return { production, std::move(put.refusal), {} };
    return { std::move(put.record), std::nullopt, std::move(id) };
}

}
