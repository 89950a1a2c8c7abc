#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace quillane::script {

/// The facts of a commercial spot: its length in seconds and who and what it is for.
struct SpotInfo {
    double length = 30;
    std::optional<std::string> client;
    std::optional<std::string> product;
    std::optional<std::string> ad_code;
    std::optional<std::string> version;
    /// Keys this program doesn't know, kept as they came (null when there are none).
    nlohmann::ordered_json other;

    bool operator==(SpotInfo const&) const = default;
};

/// A spot of that many seconds with nothing else filled in.
inline SpotInfo spot_of_length(double seconds)
{
    SpotInfo spot;
    spot.length = seconds;
    return spot;
}

namespace spot_limits {
inline constexpr double max_length = 3'600;
inline constexpr std::size_t field = 200;
}

}
