#pragma once

#include <string_view>

// The headings a comparison gives the text outside its scenes.
namespace quillane::formats::compare_messages {

inline constexpr std::string_view before_the_first_scene = "Before the first scene";
inline constexpr std::string_view the_script = "The script";

}
