#pragma once

#include <string_view>

// What the script PDF prints and says.
namespace quillane::formats::script_pdf_messages {

/// The one page of a revised-pages export, or of sides, that has no page to show.
inline constexpr std::string_view no_pages_in_revision = "No pages in this revision.";
inline constexpr std::string_view could_not_make_pdf = "Could not make the PDF.";
inline constexpr std::string_view could_not_make_sides = "Could not make the sides.";
inline constexpr std::string_view unknown_pages = "The pages to export are \"all\" or \"revised\".";

}
