#pragma once

#include <string>
#include <string_view>

// Case mapping for the scripts a writer is likely to type: Latin (with the extended ranges),
// Greek, Cyrillic and Armenian, plus the special cases the web applies there (ß becomes SS).
// FIXME: the rest of Unicode's case tables (Georgian, Cherokee, Deseret…) is not mapped yet.
namespace quillane::text {

std::string to_lower(std::string_view);
std::string to_upper(std::string_view);

}
