#pragma once

#include <string>
#include <string_view>

// The words pagination prints on the page and the sentences of the page operations.
namespace quillane::layout::messages {

inline constexpr std::string_view more = "(MORE)";
/// Follows the cue at the top of the page where a speech goes on.
inline constexpr std::string_view continued = " (CONT'D)";
inline constexpr std::string_view omitted = "OMITTED";

inline constexpr std::string_view unknown_format = "Unknown script format";

}
