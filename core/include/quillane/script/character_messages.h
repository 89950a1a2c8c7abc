#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The sentences and labels of speeches and character renaming that reach the user.
namespace quillane::script::messages {

inline std::string renamed_character(std::string_view old_name, std::string_view new_name, std::size_t count)
{
    return "Renamed " + std::string(old_name) + " to " + std::string(new_name) + " in " + std::to_string(count)
        + (count == 1 ? " place." : " places.");
}

inline std::string character_not_found(std::string_view old_name)
{
    return std::string(old_name) + " wasn't found.";
}

/// The dialogue view's line for one character.
inline std::string dialogue_summary(std::size_t speeches, std::size_t words, std::size_t scenes)
{
    return std::to_string(speeches) + " lines \xC2\xB7 " + std::to_string(words) + " words \xC2\xB7 "
        + std::to_string(scenes) + " sc";
}

}
