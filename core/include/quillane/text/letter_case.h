#pragma once

#include <string>
#include <string_view>

namespace quillane::text {

/// The text in capitals, as a heading or a cue is shown ("ß" becomes "SS").
std::string to_upper(std::string_view utf8);

std::string to_lower(std::string_view utf8);

}
