/*
 * Keeps the wording of refusals in one place, in two layers. The inner sentences tell what is
 * wrong: fixed ones are constants, while those that name a block or a field are built on each
 * call. The outer ones, at the end, put a file name in front and can take an inner sentence as
 * their reason. Arguments are neither checked nor shortened, so they appear in the text exactly as
 * passed.
 */
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// What the readers of a project file and its parts say when they refuse one.
namespace quillane::project::messages {

// Prints the number as given, so whether blocks count from 0 or 1 is settled by the caller. The
// space between is added here, so `rest` starts with its first word: 12 and "has no id" give
// "Block 12 has no id".
inline std::string block(std::size_t n, std::string_view rest)
{
    return "Block " + std::to_string(n) + " " + std::string(rest);
}

// A view turns into a string only explicitly, so handing one of these constants to
// `ReadResult::failure` with its default error type takes a `std::string(...)` around it.
inline constexpr std::string_view not_a_document = "Not a Quillane document";
inline constexpr std::string_view document_id_missing = "Document id is missing";
inline constexpr std::string_view unknown_format = "Unknown script format";
inline constexpr std::string_view blocks_missing = "Blocks are missing or too many";
inline std::string block_not_an_object(std::size_t n) { return block(n, "is not an object"); }
inline std::string block_has_no_id(std::size_t n) { return block(n, "has no id"); }
inline std::string block_unknown_type(std::size_t n) { return block(n, "has an unknown type"); }
inline std::string block_text_bad(std::size_t n) { return block(n, "text is missing or too long"); }
// One sentence covers two fields, so it alone doesn't tell which of them failed.
inline std::string block_cue_or_scene_number_bad(std::size_t n) { return block(n, "has a bad cue or scene number"); }
inline std::string block_dual_bad(std::size_t n) { return block(n, "has a bad dual flag"); }
inline std::string block_omitted_bad(std::size_t n) { return block(n, "has a bad omitted flag"); }
inline std::string block_depth_bad(std::size_t n) { return block(n, "has a bad depth"); }
inline std::string block_revision_unknown(std::size_t n) { return block(n, "has an unknown revision color"); }
inline std::string block_audio_too_long(std::size_t n) { return block(n, "audio is too long"); }
inline std::string block_duration_bad(std::size_t n) { return block(n, "has a bad duration"); }
inline std::string block_styles_bad(std::size_t n) { return block(n, "has bad text styles"); }
inline constexpr std::string_view blocks_share_an_id = "Two blocks share an id";
inline constexpr std::string_view title_page_malformed = "Title page is malformed";
// The field goes in the middle of the sentence: "contact" gives "Title page contact is malformed".
inline std::string title_page_field_malformed(std::string_view field)
{
    return "Title page " + std::string(field) + " is malformed";
}
inline constexpr std::string_view authors_malformed = "Authors are malformed";
inline constexpr std::string_view title_page_extras_malformed = "Title page extras are malformed";
inline constexpr std::string_view spot_malformed = "Spot info is malformed";
inline std::string spot_field_malformed(std::string_view field)
{
    return "Spot " + std::string(field) + " is malformed";
}
inline constexpr std::string_view page_lock_malformed = "Page lock is malformed";
inline constexpr std::string_view revisions_malformed = "Revision history is malformed";
inline constexpr std::string_view dictionary_malformed = "Dictionary is malformed";
inline constexpr std::string_view notes_malformed = "Notes are malformed";
inline constexpr std::string_view beats_malformed = "Beat board is malformed";

// The comments on `read_previs` and `read_later_list` quote these two sentences, so a change of
// wording has to reach them too.
inline constexpr std::string_view bad_previs = "Bad previs data";
inline constexpr std::string_view bad_later_list = "Bad list";

// Names no size, so it stays true when `max_file_bytes` changes.
inline constexpr std::string_view file_too_large = "That file is too large to be a script.";
inline constexpr std::string_view not_a_project = "Not a Quillane project file.";

/// A file whose contents were read but refused, with the reader's reason.
inline std::string could_not_open(std::string_view file_name, std::string_view reason)
{
    // Adds no full stop after the reason: a document sentence leaves the line without one, while
    // `not_a_project` brings its own.
    return "Could not open " + std::string(file_name) + ": " + std::string(reason);
}

/// The same two sentences where a file is read to be compared with the open script.
inline std::string could_not_read(std::string_view file_name, std::string_view reason)
{
    return "Could not read " + std::string(file_name) + ": " + std::string(reason);
}

// Takes no reason, and suggests other formats instead.
inline std::string could_not_read_unreadable(std::string_view file_name)
{
    return "Could not read " + std::string(file_name)
        + ". If it's a script, try exporting it as PDF, Final Draft or Word.";
}

/// A file that could not be read at all, such as text that isn't JSON.
inline std::string could_not_open_unreadable(std::string_view file_name)
{
    return "Could not open " + std::string(file_name)
        + ". If it's a script, try exporting it as PDF, Final Draft or Word.";
}

}
