#pragma once

#include <string>
#include <string_view>

// What the readers of laid-out scripts (PDF pages, OCR) say when they refuse a file.
namespace quillane::formats::layout_messages {

inline constexpr std::string_view no_text_to_read
    = "This PDF has no text to read. It may be scanned pages, which need text recognition first. If you have "
      "the original, export it as PDF with text, or as Final Draft or Word.";

/// The sentence for any failure the reader can't name (a damaged, locked or hostile file).
inline std::string could_not_open(std::string_view file_name)
{
    return "Could not open " + std::string(file_name)
        + ". If it's a script, try exporting it as PDF, Final Draft or Word.";
}

}
