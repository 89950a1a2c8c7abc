/*
 * Builds the sentences about weather, sun and casting that need a number, place or name put into
 * them.
 */
#include <quillane/production/call_sheet_messages.h>

namespace quillane::production::messages {

std::string forecast_beyond_horizon(int days)
{
    // Starts with a space so that it can follow another sentence directly.
    return " The forecast reaches " + std::to_string(days) + " days ahead, so the weather can be filled in nearer the day.";
}

std::string filled_in_from(std::string_view place)
{
    return "Filled in from " + std::string(place) + ".";
}

std::string no_sun_at(std::string_view place)
{
    return "No sunrise or sunset at " + std::string(place) + " that day.";
}

std::string cast_as_done(std::string_view name, std::string_view role)
{
    // An empty name still gives a full sentence, beginning with "They".
    return std::string(name.empty() ? "They" : name) + " cast as " + std::string(role) + ", and added to cast and crew.";
}

}
