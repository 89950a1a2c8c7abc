// The version step of a save with 1,000 files in the versions folder: the common case, where the newest
// version is under ten minutes old, and a save that keeps a version and prunes.
#include "project_store.h"
#include "project_versions.h"

#include <benchmark/benchmark.h>
#include <glib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace quillane::host;

namespace {

constexpr std::int64_t start = 1'772'323'200'000; // 2026-03-01 00:00 UTC

struct Folder {
    std::filesystem::path root;

    Folder()
    {
        g_autofree char* folder = g_dir_make_tmp("quillane-versions-bench-XXXXXX", nullptr);
        root = folder;
        setenv("XDG_DATA_HOME", root.c_str(), 1);
        make_project_folders();
        std::ofstream(projects_dir() / "Pilot.quillane", std::ios::binary) << std::string(300'000, 'x');
    }
    ~Folder() { std::filesystem::remove_all(root); }

    void add(std::string const& stem, int count, std::int64_t first, std::int64_t step)
    {
        for (int i = 0; i < count; ++i)
            std::ofstream(projects_dir() / "backups" / version_file_name(stem, first + i * step)) << "v";
    }
};

void newest_under_ten_minutes_old(benchmark::State& state)
{
    Folder folder;
    folder.add("Pilot", 1000, start, 3'600'000);
    std::int64_t now = start + std::int64_t(999) * 3'600'000 + 60'000;
    for (auto _ : state)
        keep_version("Pilot", now);
}

void keeps_a_version_and_prunes(benchmark::State& state)
{
    Folder folder;
    folder.add("Other", 1000, start, 3'600'000);
    std::int64_t now = start;
    for (auto _ : state) {
        now += version_interval_ms;
        keep_version("Pilot", now);
    }
}

}

BENCHMARK(newest_under_ten_minutes_old)->Unit(benchmark::kMillisecond);
BENCHMARK(keeps_a_version_and_prunes)->Unit(benchmark::kMillisecond);
