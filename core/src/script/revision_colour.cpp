/*
 * Holds the fixed ladder of revision colours and answers lookups by id and steps along it. The
 * lookups by id go through `position`, whose result is an index into `colours`, so the order of
 * the table is the order in which revisions take their colours. `find_revision_colour` answers
 * nothing for an unknown id; the other lookups treat it as the first entry.
 */
#include <quillane/script/revision_colour.h>

#include <array>

namespace quillane::script {

namespace {

constexpr std::array<RevisionColour, 13> colours { {
    { "white", "White", "#FFFFFF" },
    { "blue", "Blue", "#CFE3FF" },
    { "pink", "Pink", "#FFD6E5" },
    { "yellow", "Yellow", "#FFF6B3" },
    { "green", "Green", "#D4F5D0" },
    { "goldenrod", "Goldenrod", "#F5D77A" },
    { "buff", "Buff", "#F3E3C3" },
    { "salmon", "Salmon", "#FFC7B0" },
    { "cherry", "Cherry", "#F2A3B3" },
    { "blue-2", "Second Blue", "#B7D3FF" },
    { "pink-2", "Second Pink", "#FFC2D8" },
    { "yellow-2", "Second Yellow", "#FFF099" },
    { "green-2", "Second Green", "#BFEFBA" },
} };

std::optional<int> position(std::string_view id)
{
    for (std::size_t i = 0; i < colours.size(); ++i) {
        if (colours[i].id == id)
            return static_cast<int>(i);
    }
    return std::nullopt;
}

}

std::span<RevisionColour const> revision_colours()
{
    return colours;
}

std::optional<RevisionColour> find_revision_colour(std::string_view id)
{
    if (auto i = position(id))
        return colours[static_cast<std::size_t>(*i)];
    return std::nullopt;
}

RevisionColour revision_colour(std::string_view id)
{
    return colours[static_cast<std::size_t>(position(id).value_or(0))];
}

int revision_colour_index(std::optional<std::string_view> id)
{
    if (!id)
        return -1;
    return position(*id).value_or(0);
}

RevisionColour colour_after(std::optional<std::string_view> id)
{
    if (!id)
        return colours.front();
    // An unknown id counts as white, so blue follows it. At the end the last colour repeats: after
    // `green-2` at 12, `next` is 13 and index 12 is used again.
    auto next = static_cast<std::size_t>(revision_colour_index(id) + 1);
    return colours[next < colours.size() ? next : colours.size() - 1];
}

}
