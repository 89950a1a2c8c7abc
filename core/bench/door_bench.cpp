#include "support/fixed_environment.h"

#include <quillane/door.h>

#include <benchmark/benchmark.h>

namespace {

// The cost of one round trip through the door, before any operation does real work.
void door_round_trip(benchmark::State& state)
{
    quillane::testing::FixedEnvironment environment;
    quillane::Door door(environment);
    for (auto _ : state)
        benchmark::DoNotOptimize(door.call("app.version", "{}"));
}
BENCHMARK(door_round_trip);

}
