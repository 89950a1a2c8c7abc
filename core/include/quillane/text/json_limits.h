#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quillane::text {

/// JSON that keeps its keys in the order they came, as the files and the web's own JSON do.
using OrderedJson = nlohmann::ordered_json;

/// Deeper than any value a project holds (the deepest, a call sheet's people inside a schedule, sits
/// about eight levels down), yet shallow enough that walking a value can never exhaust the stack.
inline constexpr std::size_t max_json_depth = 32;

/// JSON text with each escaped lone surrogate (JavaScript writes one for a text cut inside a character;
/// nlohmann refuses it) turned into "\\ufffd", the character the text helpers read a lone surrogate as;
/// nothing when the text has none, so that a large text is not copied.
std::optional<std::string> without_lone_surrogates(std::string_view text);

/// Reads JSON text into a value, in one pass and linear time. Nothing when the text isn't JSON or
/// nests deeper than `max_depth`. As in the web's JSON, a key given twice keeps its first place and
/// its last value, and an escaped lone surrogate (written for a text cut inside a character) reads
/// as U+FFFD instead of failing the whole text.
///
/// **Example**
///     parse_json(R"({"b":1,"a":2,"b":3})")->dump();  // {"b":3,"a":2}
std::optional<OrderedJson> parse_json(std::string_view text, std::size_t max_depth = max_json_depth);

}
