/*
 * Checks project names and converts them to and from file name stems. project_file_stem marks
 * names Windows reserves for devices, and project_name_of_stem undoes that, giving nothing for
 * stems no project could have.
 */
#include "project_name.h"

#include <array>
#include <cctype>

namespace quillane::host {

namespace {

constexpr std::size_t max_name_bytes = 100;
constexpr char device_marker = '~';

// Spelled out as ranges so that the result doesn't depend on the locale.
bool is_name_character(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-'
        || c == '_';
}

bool is_device_name(std::string_view name)
{
    auto upper = [](std::string_view text) {
        std::string out(text);
        for (char& c : out)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return out;
    };
    std::string const word = upper(name);
    if (word == "CON" || word == "PRN" || word == "AUX" || word == "NUL")
        return true;
    // Exactly four characters: "com1" is a device name, "COM10" is not.
    return word.size() == 4 && (word.starts_with("COM") || word.starts_with("LPT")) && word[3] >= '0' && word[3] <= '9';
}

}

bool is_valid_project_name(std::string_view name)
{
    // The empty test comes first because front() and back() need at least one character.
    if (name.empty() || name.size() > max_name_bytes || name.front() == ' ' || name.back() == ' ')
        return false;
    for (char c : name)
        if (!is_name_character(c))
            return false;
    return true;
}

std::string project_file_stem(std::string_view name)
{
    std::string stem(name);
    if (is_device_name(name))
        stem += device_marker;
    return stem;
}

std::optional<std::string> project_name_of_stem(std::string_view stem)
{
    // "CON~" gives "CON", but "Novel~" gives nothing, since project_file_stem marks device names
    // only.
    if (!stem.empty() && stem.back() == device_marker) {
        std::string_view name = stem.substr(0, stem.size() - 1);
        if (is_device_name(name))
            return std::string(name);
        return std::nullopt;
    }
    // A device name without the marker: a file from before the marker, kept readable where it exists.
    if (is_valid_project_name(stem))
        return std::string(stem);
    return std::nullopt;
}

}
