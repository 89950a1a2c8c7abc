/*
 * Drafts a schedule from the script and keeps a schedule in step with it. first_pass sorts the
 * scenes that aren't omitted so that those at one place fall together, then fills days up to a
 * limit in eighths, each closed by a day break after its scenes. sync_schedule later drops strips
 * of scenes that are gone and appends new ones. start_over makes a first pass the only schedule.
 */
#include <quillane/production/schedule.h>
#include <quillane/script/ids.h>
#include <quillane/text/collation.h>

#include <algorithm>
#include <unordered_set>

namespace quillane::production {

namespace {

int setting_rank(std::string_view setting)
{
    if (setting == "INT")
        return 0;
    if (setting == "INT/EXT")
        return 1;
    return setting == "EXT" ? 2 : 3;
}

// The generator counts SUNSET as night too; the strip colours don't.
bool night_for_generator(std::optional<std::string> const& time)
{
    // A scene without a time sorts with the day scenes. The words below are matched in capitals
    // only.
    if (!time)
        return false;
    for (std::string_view word : { "NIGHT", "DUSK", "EVENING", "SUNSET" })
        if (time->find(word) != std::string::npos)
            return true;
    return false;
}

OrderedJson scene_strip(std::string const& scene_id)
{
    return { { "kind", "scene" }, { "sceneId", scene_id } };
}

}

OrderedJson first_pass(SceneList const& scenes, std::string_view name, int limit, Environment& environment)
{
    // Each location's sort key is made once: the same order as `compare_names`, without making keys
    // again at every comparison.
    struct Keyed {
        SceneEntry const* scene;
        std::u32string key;
    };
    std::vector<Keyed> keyed;
    for (auto const& scene : scenes)
        if (!scene.omitted)
            keyed.push_back({ &scene, text::collation_key(scene.location.value_or("")) });
    // Sorts by place, then setting, then day before night. Being stable, it leaves scenes equal in
    // all three in script order.
    std::stable_sort(keyed.begin(), keyed.end(), [](Keyed const& a, Keyed const& b) {
        if (a.key != b.key)
            return a.key < b.key;
        // Two spellings can share a sort key; comparing the names themselves keeps each spelling's
        // scenes together.
        std::string_view a_place = a.scene->location ? std::string_view(*a.scene->location) : std::string_view();
        std::string_view b_place = b.scene->location ? std::string_view(*b.scene->location) : std::string_view();
        if (a_place != b_place)
            return a_place < b_place;
        if (int a_rank = setting_rank(a.scene->setting), b_rank = setting_rank(b.scene->setting); a_rank != b_rank)
            return a_rank < b_rank;
        return !night_for_generator(a.scene->time) && night_for_generator(b.scene->time);
    });
    std::vector<SceneEntry const*> order;
    for (auto const& one : keyed)
        order.push_back(one.scene);

    OrderedJson days = OrderedJson::array();
    OrderedJson strips = OrderedJson::array();
    // The id and label both use the count before the push, so the first day is "day_1" and "Day
    // 1".
    auto close_day = [&] {
        std::string id = "day_" + std::to_string(days.size() + 1);
        strips.push_back({ { "kind", "day_break" }, { "dayId", id } });
        days.push_back({ { "id", id }, { "label", "Day " + std::to_string(days.size() + 1) } });
    };
    bool open = false;
    int running = 0;
    for (auto const* scene : order) {
        // With a limit of 40 and scenes of 30, 8 and 5 eighths, 30 + 8 = 38 fits, but 38 + 5 = 43
        // closes the day and the 5 opens the next. A scene over the limit still gets a day, since
        // a day with nothing in it takes whatever comes.
        if (!open || (running > 0 && running + scene->eighths > limit)) {
            if (open)
                close_day();
            open = true;
            running = 0;
        }
        strips.push_back(scene_strip(scene->id));
        running += scene->eighths;
    }
    // The last day has no following scene to close it. With no scenes there is no day at all.
    if (open)
        close_day();

    // A clock at or below zero becomes 0, as a negative time would turn into a huge unsigned
    // number.
    std::int64_t now = environment.now_milliseconds();
    return { { "id", "sched_" + script::base36(now > 0 ? static_cast<std::uint64_t>(now) : 0) }, { "name", name },
        { "days", std::move(days) }, { "strips", std::move(strips) } };
}

OrderedJson sync_schedule(OrderedJson const& schedule, SceneList const& scenes)
{
    std::unordered_set<std::string> live;
    for (auto const& scene : scenes)
        if (!scene.omitted)
            live.insert(scene.id);
    OrderedJson strips = OrderedJson::array();
    std::unordered_set<std::string> on_board;
    bool changed = false;
    for (auto const& strip : schedule["strips"]) {
        if (strip["kind"] == "scene") {
            auto const& id = strip["sceneId"].get_ref<std::string const&>();
            // Omitted scenes aren't live, so their strips go too. Day breaks stay, even if their
            // day is left empty.
            if (!live.contains(id)) {
                changed = true;
                continue;
            }
            on_board.insert(id);
        }
        strips.push_back(strip);
    }
    // New scenes land after the last strip, so behind the last day break they read as unscheduled.
    for (auto const& scene : scenes)
        if (!scene.omitted && !on_board.contains(scene.id)) {
            strips.push_back(scene_strip(scene.id));
            changed = true;
        }
    if (!changed)
        return schedule;
    OrderedJson out = schedule;
    out["strips"] = std::move(strips);
    return out;
}

// All earlier schedules and call sheets are dropped. Other members stay, "notified" included.
OrderedJson start_over(OrderedJson const& production, SceneList const& scenes, std::string_view name, int limit,
    Environment& environment)
{
    OrderedJson out = production;
    out["schedules"] = OrderedJson::array({ first_pass(scenes, name, limit, environment) });
    out["callSheets"] = OrderedJson::array();
    return out;
}

}
