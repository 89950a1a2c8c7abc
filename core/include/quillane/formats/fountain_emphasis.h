#pragma once

#include <quillane/script/style_run.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Fountain's emphasis marks: *italic*, **bold**, ***bold italic*** and _underline_, with a backslash
// before a mark to keep it as a character.
namespace quillane::formats {

/// A block's text with the marks taken out and the styles they gave.
struct EmphasisText {
    std::string text;
    script::StyleRuns styles;

    bool operator==(EmphasisText const&) const = default;
};

/// Reads the marks of one block's text. Marks that find no partner stay in the text as typed.
/// Past `max_runs` runs no more are kept but one, so a caller with a limit sees it was exceeded
/// without a hostile text filling memory with runs.
///
/// **Example**
///     parse_emphasis("**Run** *now*");  // "Run now", bold 0–3, italic 4–7
EmphasisText parse_emphasis(std::string_view text, std::size_t max_runs = SIZE_MAX);

/// Writes a block's text with marks for its styles, escaping the characters that would read as marks.
///
/// **Example**
///     write_emphasis("Run now", {{0, 3, bold}});  // "**Run** now"
std::string write_emphasis(std::string_view text, script::StyleRuns const& styles);

}
