/*
 * Holds the fixed table of production flags and reads stored flag lists against it. A flag's row
 * in the table is also its bit while a list is read, which removes duplicates and puts the result
 * in table order.
 */
#include <quillane/production/flags.h>

#include <array>
#include <bitset>

namespace quillane::production {

namespace {

// The bitset in read_flag_list has one bit per row, so its size must change together with this
// one.
constexpr std::array<Flag, 12> standard_flags { {
    { "minors", "Minors" },
    { "stunts", "Stunts" },
    { "animals", "Animals" },
    { "weapons", "Weapons" },
    { "intimacy", "Intimacy" },
    { "fire_smoke", "Fire or smoke" },
    { "water", "Water" },
    { "heights", "Heights" },
    { "vehicles", "Vehicle action" },
    { "night_exterior", "Night exterior" },
    { "crowd", "Crowd" },
    { "nudity", "Nudity" },
} };

}

std::span<Flag const> flags()
{
    return standard_flags;
}

std::optional<std::size_t> flag_position(std::string_view id)
{
    for (std::size_t i = 0; i < standard_flags.size(); ++i) {
        if (standard_flags[i].id == id)
            return i;
    }
    return std::nullopt;
}

// Unknown ids and non-strings are skipped: water, minors, water, x becomes minors, water. A list
// with no known flag gives nothing.
std::optional<text::OrderedJson> read_flag_list(text::OrderedJson const& value)
{
    if (!value.is_array())
        return std::nullopt;
    std::bitset<12> present;
    for (auto const& id : value) {
        if (!id.is_string())
            continue;
        if (auto position = flag_position(id.get_ref<std::string const&>()))
            present.set(*position);
    }
    if (present.none())
        return std::nullopt;
    text::OrderedJson out = text::OrderedJson::array();
    for (std::size_t i = 0; i < standard_flags.size(); ++i) {
        if (present.test(i))
            out.push_back(standard_flags[i].id);
    }
    return out;
}

}
