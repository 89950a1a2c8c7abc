#pragma once

#include <string>
#include <string_view>

namespace quillane::post::messages {

inline constexpr std::string_view credits_pdf_failed = "Could not make the credits PDF.";
inline constexpr std::string_view cue_sheet_pdf_failed = "Could not make the PDF.";

/// The next ADR cue number would not fit a cue number's 16 characters.
inline std::string adr_number_too_long(std::string_view prefix)
{
    return "The next " + std::string(prefix) + " cue number is longer than 16 characters: number this cue by hand.";
}

inline constexpr std::string_view not_a_start = "Write the first caption's time as HH:MM:SS, such as 00:00:10.";

}
