#pragma once

#include <cstddef>

namespace quillane::project {

/// The largest file the program opens, project or script: 50 MiB.
inline constexpr std::size_t max_file_bytes = 52'428'800;

}
