/*
 * Ranks the revision colours and builds the header line for a revised page. One table serves both:
 * an id's position is its rank, and that rank picks the words in capitals, so an unknown id ends
 * up as White in both.
 */
#include "revision_colours.h"

#include <array>

namespace quillane::layout {

namespace {

struct Colour {
    std::string_view id;
    std::string_view capitals;
};

// The order is the ranking, and White has to stay first because revision_rank falls back to 0.
constexpr std::array<Colour, 13> colours { {
    { "white", "WHITE" },
    { "blue", "BLUE" },
    { "pink", "PINK" },
    { "yellow", "YELLOW" },
    { "green", "GREEN" },
    { "goldenrod", "GOLDENROD" },
    { "buff", "BUFF" },
    { "salmon", "SALMON" },
    { "cherry", "CHERRY" },
    { "blue-2", "SECOND BLUE" },
    { "pink-2", "SECOND PINK" },
    { "yellow-2", "SECOND YELLOW" },
    { "green-2", "SECOND GREEN" },
} };

// Reads exactly `length` digits, so "07" gives 7; a text that is too short or any other character
// gives nothing.
std::optional<int> number_at(std::string_view text, std::size_t start, std::size_t length)
{
    if (start + length > text.size())
        return std::nullopt;
    int value = 0;
    for (std::size_t i = start; i < start + length; ++i) {
        char c = text[i];
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}

int revision_rank(std::string_view colour_id)
{
    for (std::size_t i = 0; i < colours.size(); ++i) {
        if (colours[i].id == colour_id)
            return static_cast<int>(i);
    }
    return 0;
}

std::optional<std::string> revision_header_text(script::RevisionEntry const& entry)
{
    std::string_view date = entry.date;
    auto year = number_at(date, 0, 4);
    auto month = number_at(date, 5, 2);
    auto day = number_at(date, 8, 2);
    if (!year || !month || !day)
        return std::nullopt;
    // A year ending in 07 leaves 7 here, so the zero is put back below; month and day go without.
    int short_year = *year % 100;
    std::string header(colours[static_cast<std::size_t>(revision_rank(entry.color))].capitals);
    header += " REVISIONS " + std::to_string(*month) + "/" + std::to_string(*day) + "/"
        + (short_year < 10 ? "0" : "") + std::to_string(short_year);
    return header;
}

}
