#pragma once

#include <span>
#include <string_view>

namespace quillane::cli {

/// A conversion that reads or writes Fountain: IN.fountain or IN.spmd, or OUT.fountain.
bool converts_fountain(std::string_view in, std::string_view out);

/// Reads IN (.fountain, .spmd or .quillane) and writes OUT (.fountain, .json or .quillane). A script
/// read from Fountain becomes a feature screenplay; as a project file it has empty planning data.
int run_convert_fountain(std::string_view in, std::string_view out);

}
