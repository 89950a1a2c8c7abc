/*
 * Supplies the wording for scene numbering, page locking and revisions: fixed texts are
 * compile-time constants, and texts that name a colour or date are built by small functions
 * returning a new string. Those functions insert their arguments exactly as given, with no check
 * or reformatting, so the caller passes them ready for display.
 */
#pragma once

#include <string>
#include <string_view>

// The sentences and labels of scene numbers, page locks and revisions that reach the user.
namespace quillane::script::revision_messages {

// The comment of `renumber_scenes` quotes this text as its failure, so the two change together.
inline constexpr char const* out_of_scene_suffixes = "Ran out of scene suffixes";

inline constexpr char const* not_a_scene_heading = "Not a scene heading";

inline constexpr char const* bad_revision_date = "A revision's date is written year-month-day, such as 2026-03-07.";

// The 64 is typed into the sentence, so a different limit needs this text changed by hand.
inline constexpr char const* revision_history_full
    = "This script already holds 64 revisions, the most it can keep; no revision was started.";

// The 5,000 is likewise plain text, tied to no constant here.
inline constexpr char const* too_many_pages_to_lock
    = "A script of more than 5,000 pages can't be locked; the pages stay unlocked.";

// Script > Scene Numbers.
inline constexpr char const* number_scenes_item = "Number Scenes";
inline constexpr char const* renumber_scenes_item = "Renumber, Keeping Locked Numbers";
inline constexpr char const* omit_scene_item = "Omit Current Scene";
inline constexpr char const* scene_omitted_toast
    = "Scene omitted: its pages are gone and its number stays reserved. Undo brings it back.";

// Revisions.
inline constexpr char const* lock_pages_item = "Lock Pages and Scene Numbers";
inline constexpr char const* unlock_pages_item = "Unlock Pages";
inline constexpr char const* clear_marks_item = "Clear Revision Marks";
inline constexpr char const* marks_cleared_toast = "Revision marks cleared.";

inline std::string start_revision_item(std::string_view colour_name)
{
    // The view becomes a string first because `+` can't join a literal to a `string_view`; "Blue"
    // gives "Start Blue Revision".
    return "Start " + std::string(colour_name) + " Revision";
}

// The revisions menu button and its status lines.
inline std::string open_revision_button(std::string_view colour_name)
{
    return std::string(colour_name) + " rev";
}

inline constexpr char const* locked_button = "Locked";
inline constexpr char const* revisions_button = "Revisions";

inline std::string pages_locked_status(std::string_view date)
{
    // An empty date would leave the text ending in a blank.
    return "Pages locked " + std::string(date);
}

inline constexpr char const* pages_not_locked_status = "Pages are not locked. Lock when the shooting script goes out.";

inline std::string writing_revision_status(std::string_view colour_name, std::string_view date)
{
    // The second literal closes the bracket opened before the date: "Blue" and "2026-03-07" give
    // "Writing Blue revisions (2026-03-07). Changes are marked automatically."
    return "Writing " + std::string(colour_name) + " revisions (" + std::string(date)
        + "). Changes are marked automatically.";
}

inline constexpr char const* no_revision_status = "No revision open.";

}
