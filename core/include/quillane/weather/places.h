#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Finding a town by its name through an Open-Meteo geocoding service: the request the core builds
// (the caller sends it) and the places the core reads from the answer.
namespace quillane::weather {

inline constexpr std::size_t max_places = 6;
/// UTF-16 code units of a typed name that are sent.
inline constexpr std::size_t max_place_query = 100;

struct Place {
    std::string name;
    std::optional<std::string> region;
    std::optional<std::string> country;
    double lat = 0;
    double lon = 0;
};

/// The GET address for a typed name (trimmed, cut to 100 characters), from a checked origin; nothing
/// for fewer than two characters.
std::optional<std::string> places_url(std::string_view origin, std::string_view typed_name, std::string_view language_tag);

/// Up to six places of an answer with a name and coordinates in range; none when the status is not a
/// success or the body is over 1 MiB or not JSON. Texts are cut to 200 characters.
std::vector<Place> read_places(int http_status, std::string_view body);

/// "Houston, Texas, United States", parts that are missing left out.
std::string place_label(Place const&);

}
