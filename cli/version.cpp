#include "command.h"

#include <quillane/door.h>
#include <quillane/version.h>
#include <native_environment.h>

#include <nlohmann/json.hpp>

#include <cstdio>

namespace quillane::cli {

// Reads the version through the core's door, so a mismatched core shows up here.
int run_version(std::span<char const* const>)
{
    NativeEnvironment environment;
    Door door(environment);
    auto reply = nlohmann::json::parse(door.call("app.version", "{}"));
    std::printf("quillane %s (core %s)\n", product_version.data(), reply["ok"].get<std::string>().c_str());
    return 0;
}

}
