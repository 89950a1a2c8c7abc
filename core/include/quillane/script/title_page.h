#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quillane::script {

/// The script's title page. Every field is optional; keys this program doesn't know are kept as
/// they came, in `other`, and written back after the known ones.
struct TitlePage {
    std::optional<std::string> title;
    std::optional<std::string> credit;
    std::optional<std::vector<std::string>> authors;
    std::optional<std::string> source;
    std::optional<std::string> draft_date;
    std::optional<std::string> contact;
    /// Further keys in their order, e.g. {"Copyright", "Registered WGA"}; absent when nullopt.
    std::optional<std::vector<std::pair<std::string, std::string>>> extra;
    /// Unknown keys with their values, as a JSON object (null when there are none).
    nlohmann::ordered_json other;

    bool operator==(TitlePage const&) const = default;
};

namespace title_page_limits {
inline constexpr std::size_t field = 2'000;
inline constexpr std::size_t authors = 20;
inline constexpr std::size_t author = 200;
inline constexpr std::size_t extra_keys = 50;
}

/// The extra key under which the title page editor keeps its notice line.
inline constexpr char const* copyright_key = "Copyright";

}
