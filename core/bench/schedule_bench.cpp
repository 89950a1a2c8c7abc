/*
 * Times making a first schedule from a scene list, the day-out-of-days table and the search for
 * conflicts. The scenes, boards and production records come from three builders that agree through
 * shared ids and names: boards refer to scenes by id, and contacts play the characters who speak
 * in the scenes. All of it is built before the timed loops.
 */
#include "support/fixed_environment.h"

#include <quillane/production/production.h>
#include <quillane/production/schedule.h>

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace quillane;
using production::OrderedJson;

// Scenes spread over 40 locations with accents and mixed case, every setting and time, 80 speakers.
production::SceneList scenes(int count)
{
    static char const* const settings[] = { "INT", "EXT", "INT/EXT", "UNKNOWN" };
    static char const* const times[] = { "DAY", "NIGHT", "DUSK", "CONTINUOUS" };
    production::SceneList out;
    for (int i = 0; i < count; ++i) {
        production::SceneEntry scene;
        scene.id = "s" + std::to_string(i);
        scene.setting = settings[i % 4];
        // 7 and 40 share no factor, so every 40 scenes visit each location number once. Multiples
        // of 5 are spelled "CAFE" and the rest "Café", so a number has one spelling throughout the
        // list.
        scene.location = (i % 5 ? "Café " : "CAFE ") + std::to_string((i * 7) % 40);
        // Dividing by 3 first keeps the time from moving in step with the setting, which also
        // repeats every 4.
        scene.time = times[(i / 3) % 4];
        scene.heading = scene.setting + ". " + *scene.location + " - " + *scene.time;
        scene.eighths = 3 + (i * 11) % 20;
        // Steps of 17 give four different speakers, wrapping at 80: scene 70 has actors 70, 7, 24
        // and 41.
        for (int k = 0; k < 4; ++k)
            scene.speaking.push_back("ACTOR " + std::to_string((i + k * 17) % 80));
        out.push_back(std::move(scene));
    }
    return out;
}

void first_pass_300_scenes(benchmark::State& state)
{
    auto list = scenes(300);
    testing::FixedEnvironment environment;
    for (auto _ : state)
        benchmark::DoNotOptimize(production::first_pass(list, "Shooting schedule", 40, environment));
}
BENCHMARK(first_pass_300_scenes)->Unit(benchmark::kMillisecond);

// A board of `days` days holding the scenes round-robin, dated from 2026-01-05 when asked.
OrderedJson board(production::SceneList const& list, int days, std::string const& id, bool dated)
{
    OrderedJson schedule = { { "id", id }, { "name", id }, { "days", OrderedJson::array() }, { "strips", OrderedJson::array() } };
    // Whole scenes per day, so days must not be 0 and any remainder is left off the board. Each
    // day takes a consecutive run: with 300 scenes over 60 days, day index 3 holds scenes 15 to
    // 19.
    std::size_t per_day = list.size() / static_cast<std::size_t>(days);
    for (int d = 0; d < days; ++d) {
        for (std::size_t k = 0; k < per_day; ++k)
            schedule["strips"].push_back({ { "kind", "scene" }, { "sceneId", list[static_cast<std::size_t>(d) * per_day + k].id } });
        // The board's id is part of the day id, so days of different boards in one record stay
        // distinct.
        std::string day_id = id + "_" + std::to_string(d);
        schedule["strips"].push_back({ { "kind", "day_break" }, { "dayId", day_id } });
        OrderedJson day = { { "id", day_id }, { "label", "Day " + std::to_string(d + 1) } };
        if (dated) {
            // Months are counted as 28 days, so every date exists: index 30 falls on day 3 of
            // month 2. The single-digit month allows at most 252 days.
            int month = 1 + d / 28;
            int date = 1 + d % 28;
            day["date"] = "2026-0" + std::to_string(month) + "-" + (date < 10 ? "0" : "") + std::to_string(date);
        }
        schedule["days"].push_back(std::move(day));
    }
    return schedule;
}

OrderedJson record(production::SceneList const& list, int contacts)
{
    // The variable has the namespace's name, but a name before :: is looked up without regard to
    // variables, so the call still finds the namespace.
    OrderedJson production = production::empty_production();
    for (int i = 0; i < contacts; ++i) {
        OrderedJson contact = { { "id", "c" + std::to_string(i) }, { "name", "Person " + std::to_string(i) }, { "role", "Cast" } };
        // The first 80 contacts match the 80 speakers of the scenes by character name; those after
        // them are booked without a character.
        if (i < 80)
            contact["character"] = "ACTOR " + std::to_string(i);
        else
            contact["booking"] = "booked";
        if (i % 7 == 0)
            contact["minor"] = true;
        // Both dates fall within the days of a 60-day dated board, so availability can clash with
        // the shooting.
        contact["unavailable"] = { "2026-01-0" + std::to_string(1 + i % 9), "2026-02-1" + std::to_string(i % 10) };
        production["contacts"].push_back(std::move(contact));
        production["elements"].push_back({ { "id", "e" + std::to_string(i) }, { "category", "cast" },
            { "name", "Actor " + std::to_string(i) }, { "dropAfter", 1 + i % 5 } });
    }
    for (int i = 0; i < 40; ++i)
        production["locations"].push_back({ { "id", "l" + std::to_string(i) }, { "name", "Place " + std::to_string(i) },
            { "scriptNames", { "Café " + std::to_string(i) } } });
    (void)list;
    return production;
}

void day_out_of_days_80_cast_60_days(benchmark::State& state)
{
    auto list = scenes(300);
    OrderedJson schedule = board(list, 60, "sched_a", false);
    OrderedJson production = record(list, 80);
    for (auto _ : state)
        benchmark::DoNotOptimize(production::day_out_of_days(schedule, list, production));
}
BENCHMARK(day_out_of_days_80_cast_60_days)->Unit(benchmark::kMillisecond);

void conflicts_3_schedules_60_days_150_contacts(benchmark::State& state)
{
    auto list = scenes(300);
    OrderedJson production = record(list, 150);
    // The three boards hold the same scenes on the same dates, so each scene's cast is wanted by
    // all three at once.
    for (char const* id : { "sched_a", "sched_b", "sched_c" })
        production["schedules"].push_back(board(list, 60, id, true));
    production = production::read_production(production);
    for (auto _ : state)
        benchmark::DoNotOptimize(production::conflicts(production, list));
}
BENCHMARK(conflicts_3_schedules_60_days_150_contacts)->Unit(benchmark::kMillisecond);

}
