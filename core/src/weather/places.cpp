/*
 * Builds the search address for a typed place name and reads the service's JSON answer into
 * places. The two halves share no state: the caller fetches the address and hands back the HTTP
 * status and body. Reading drops an entry that lacks a usable name or coordinate, and a failed
 * answer gives the same empty list as one with no matches.
 */
#include <quillane/text/json_limits.h>
#include <quillane/text/letter_case.h>
#include <quillane/text/utf16.h>
#include <quillane/text/whitespace.h>
#include <quillane/weather/forecast.h>
#include <quillane/weather/origin.h>
#include <quillane/weather/places.h>

#include <cmath>

namespace quillane::weather {

namespace {

using text::OrderedJson;

constexpr std::size_t max_text = 200;

// Missing, non-string and blank values all come out as nullopt. Trimming comes before the cut, so
// leading blanks do not use up the limit.
std::optional<std::string> text_of(OrderedJson const& entry, char const* name)
{
    auto found = entry.find(name);
    if (found == entry.end() || !found->is_string())
        return std::nullopt;
    std::string trimmed = text::trim(found->get_ref<std::string const&>());
    if (trimmed.empty())
        return std::nullopt;
    return std::string(text::cut_utf16(trimmed, max_text));
}

// The limit itself is allowed: with 90, a latitude of -90 passes and 90.5 is refused.
std::optional<double> number_of(OrderedJson const& entry, char const* name, double limit)
{
    auto found = entry.find(name);
    if (found == entry.end() || !found->is_number())
        return std::nullopt;
    double value = found->get<double>();
    if (!std::isfinite(value) || std::abs(value) > limit)
        return std::nullopt;
    return value;
}

// "pt-BR" gives "pt"; an empty tag, or one such as "e1", falls back to "en".
std::string language_of(std::string_view tag)
{
    std::string lower = text::to_lower(tag.substr(0, 2));
    bool letters = lower.size() == 2;
    for (char c : lower)
        letters = letters && c >= 'a' && c <= 'z';
    return letters ? lower : "en";
}

}

std::optional<std::string> places_url(std::string_view origin, std::string_view typed_name, std::string_view language_tag)
{
    std::string name(text::cut_utf16(text::trim(typed_name), max_place_query));
    // Counted in UTF-16 units after trimming, so a lone "é" is too short although it takes two
    // bytes in UTF-8.
    if (text::utf16_length(name) < 2)
        return std::nullopt;
    std::string url(origin);
    url += "/v1/search?name=" + percent_encode(name);
    url += "&count=" + std::to_string(max_places);
    url += "&language=" + language_of(language_tag);
    url += "&format=json";
    return url;
}

std::vector<Place> read_places(int http_status, std::string_view body)
{
    std::vector<Place> places;
    if (http_status < 200 || http_status > 299 || body.size() > max_answer_bytes)
        return places;
    auto json = text::parse_json(body);
    if (!json || !json->is_object())
        return places;
    auto results = json->find("results");
    if (results == json->end() || !results->is_array())
        return places;
    for (auto const& entry : *results) {
        // Only accepted places count towards the limit; skipped entries do not.
        if (places.size() == max_places)
            break;
        if (!entry.is_object())
            continue;
        auto name = text_of(entry, "name");
        auto lat = number_of(entry, "latitude", 90);
        auto lon = number_of(entry, "longitude", 180);
        if (!name || !lat || !lon)
            continue;
        // Region and country may be missing without costing the place its entry.
        places.push_back({ std::move(*name), text_of(entry, "admin1"), text_of(entry, "country"), *lat, *lon });
    }
    return places;
}

// A missing part takes its comma with it: "Paris, France" when there is no region.
std::string place_label(Place const& place)
{
    std::string label = place.name;
    for (auto const* part : { &place.region, &place.country })
        if (*part)
            label += ", " + **part;
    return label;
}

}
