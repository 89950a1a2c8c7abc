/*
 * Supplies the wording for refused or failed script operations, as fixed sentences or as functions
 * that put an id, number or label into one. The functions build a new string on each call and keep
 * no state, so the views passed in need to live only for the call. Outcome types such as
 * EditOutcome count an empty error as success, so a sentence used there must never be empty.
 */
#pragma once

#include <string>
#include <string_view>

// The sentences of the script area that reach the user.
namespace quillane::script::messages {

inline std::string insert_target_missing(std::string_view block_id)
{
    // The view is copied into a std::string first because `+` doesn't join a literal and a
    // string_view.
    return "insert: block " + std::string(block_id) + " not found";
}

inline std::string duplicate_block_id(std::string_view block_id)
{
    return "Two blocks would share the id " + std::string(block_id) + "; nothing was changed.";
}

// A change that would leave a value the document reader refuses (the limits of block.h and
// document.h); the file could no longer be opened.
inline constexpr char const* block_text_too_long = "That would make a block longer than 100,000 characters; nothing was changed.";
// The figure is typed by hand, so a change to block_limits::audio must be repeated here.
inline constexpr char const* audio_too_long
    = "That would make an AUDIO column longer than 100,000 characters; nothing was changed.";
inline constexpr char const* too_many_style_runs = "That would give a block more than 2,000 style runs; nothing was changed.";
inline constexpr char const* extension_too_long
    = "That would make a cue extension longer than 64 characters; nothing was changed.";
inline constexpr char const* scene_number_too_long
    = "That would make a scene number longer than 16 characters; nothing was changed.";
// Matches document_limits::blocks; 50,000 blocks still fit the wording, 50,001 don't.
inline constexpr char const* too_many_blocks = "That would make the script longer than 50,000 blocks; nothing was changed.";

inline std::string edit_unreadable(std::size_t number)
{
    return "Edit " + std::to_string(number) + " is not an update, a delete or an insert.";
}

inline std::string edit_field_bad(std::size_t number, std::string_view field)
{
    // Number and field are printed as given: 2 and "depth" read "Edit 2 has a bad depth."
    return "Edit " + std::to_string(number) + " has a bad " + std::string(field) + ".";
}

inline std::string unknown_format(std::string_view format)
{
    return "There is no script format called \"" + std::string(format) + "\".";
}

// One sentence covers both directions of the switch.
inline constexpr char const* format_of_other_kind
    = "A two-column commercial can't be switched to another kind of script, nor another script to a commercial.";

inline std::string unknown_template(std::string_view id)
{
    return "There is no script template called \"" + std::string(id) + "\".";
}

// The range repeats block_limits::min_depth and max_depth.
inline constexpr char const* bad_section_depth = "A section's depth is a whole number from 1 to 6.";

inline constexpr char const* bad_beat_colour = "A beat's colour is one of sand, sage, sky, rose, lilac or stone.";

inline constexpr char const* bad_title_group_key = "A title page change groups as \"title\", \"title-page\" or not at all.";

inline constexpr char const* bad_spot_length = "A spot runs more than 0 and at most 3,600 seconds.";

inline constexpr char const* not_a_spot = "Only a commercial has spot information.";

inline std::string bad_spot_field(std::string_view label)
{
    // The label opens the sentence, so its capitals are the caller's choice.
    return std::string(label) + " holds at most 200 characters.";
}

inline constexpr char const* bad_style_runs = "Text styles are a list of runs, each with a start and an end.";

}
