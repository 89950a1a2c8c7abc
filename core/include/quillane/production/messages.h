/*
 * Sentences without variable parts are compile-time views of string literals, valid for the whole
 * run, while the one that carries a count is built by a function as a string the caller owns.
 */
#pragma once

#include <string>
#include <string_view>

// The sentences of production planning the user may read.
namespace quillane::production::messages {

inline constexpr std::string_view unknown_collection = "There is no such list in the production record.";
inline constexpr std::string_view record_does_not_fit
    = "That change doesn't fit the production record, so nothing was changed.";
// The 5,000 is fixed text, not taken from a constant, so a changed limit needs this sentence
// changed too.
inline constexpr std::string_view collection_full = "That list is full: it holds 5,000 entries already.";

inline constexpr std::string_view picture_unreadable = "That file isn't a picture Quillane can read (PNG, JPEG or WebP).";
inline constexpr std::string_view picture_too_large = "That picture is too large: it has more than 50 megapixels.";

inline constexpr std::string_view no_schedule = "There is no schedule yet: draft one from the script first.";
inline constexpr std::string_view not_a_start_date = "Choose a calendar date for the first shoot day.";
// Spells out the accepted subjects, so it must change along with them.
inline constexpr std::string_view unknown_subject = "Only the script, a schedule or the budget can be signed off.";

/// After "Add them all" stopped at the tag limit.
std::string tags_left_out(std::size_t count);

}
