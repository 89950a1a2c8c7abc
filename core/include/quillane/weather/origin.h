#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace quillane::weather {

/// A service origin as a setting gives it, checked: "https://host[:port]" for any host, "http://" only
/// for this computer (127.x.x.x, localhost, [::1]), since the requests carry coordinates. A trailing
/// "/" is dropped; a path, query, user or anything else is refused with a sentence.
std::variant<std::string, std::string> checked_origin(std::string_view text);

/// Whether `checked_origin` answered an origin (the first alternative) rather than a refusal.
inline bool is_origin(std::variant<std::string, std::string> const& checked)
{
    return checked.index() == 0;
}

/// Every byte outside A–Z, a–z, 0–9 and "-._~" as %XX: a typed "Paris&count=100" stays one value.
std::string percent_encode(std::string_view utf8);

}
