#include "command.h"
#include "script_file.h"

#include "native_environment.h"

#include <quillane/formats/sample_script.h>
#include <quillane/production/production.h>

#include <cstdio>
#include <string_view>

namespace quillane::cli {

// Writes a new project; for now the one kind is the built-in sample script.
int run_new(std::span<char const* const> args)
{
    if (args.size() != 2 || args[0] != std::string_view("sample")) {
        std::fprintf(stderr, "Usage: quillane new sample OUT.quillane\n");
        return 2;
    }
    std::string_view out = args[1];
    if (!out.ends_with(".quillane") || out.size() == std::string_view(".quillane").size()) {
        std::fprintf(stderr, "quillane new writes a .quillane project.\n");
        return 2;
    }
    NativeEnvironment environment;
    script::IdMaker ids(environment);
    project::Project project;
    project.document = formats::read_sample_script(ids);
    // FIXME: the welcome project's schedule, call sheet and budget come with the schedule and budget.
    project.production = production::empty_production();
    project.budget = production::empty_budget();
    if (auto failure = write_script_file(out, project)) {
        std::fprintf(stderr, "%s\n", failure->c_str());
        return 1;
    }
    return 0;
}

}
