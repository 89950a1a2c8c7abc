/*
 * Splits a character cue into its name and extension, brings extensions to their standard
 * spelling, and joins the two again. Several groups are held as one extension text with the inner
 * brackets left in, and parse_cue, normalise_extension and cue_text all rely on that form.
 * Continuation marks are dropped while parsing, so they don't become part of the extension.
 */
#include <quillane/script/character_cue.h>
#include <quillane/text/code_point.h>
#include <quillane/text/letter_case.h>
#include <quillane/text/white_space_runs.h>
#include <quillane/text/whitespace.h>

namespace quillane::script {

namespace {

// The left side must be in upper case, since normalise_extension looks a part up after to_upper
// and the comparison is exact.
constexpr ExtensionSpelling spellings[] = {
    { "VO", "V.O." },
    { "V.O", "V.O." },
    { "V.O.", "V.O." },
    { "VOICEOVER", "V.O." },
    { "VOICE OVER", "V.O." },
    { "OS", "O.S." },
    { "O.S", "O.S." },
    { "O.S.", "O.S." },
    { "OFF SCREEN", "O.S." },
    { "OC", "O.C." },
    { "O.C", "O.C." },
    { "O.C.", "O.C." },
    { "CONTD", "CONT'D" },
    { "CONT'D", "CONT'D" },
    { "CONT.", "CONT'D" },
    { "CONTINUED", "CONT'D" },
    { "PRE-LAP", "PRE-LAP" },
    { "PRELAP", "PRE-LAP" },
    { "FILTERED", "FILTERED" },
    { "ON PHONE", "ON PHONE" },
    { "ON TV", "ON TV" },
    { "ON RADIO", "ON RADIO" },
    { "SUBTITLED", "SUBTITLED" },
    { "INTO PHONE", "INTO PHONE" },
};

// Joins groups so that one outer pair of brackets completes them: "V.O.) (ON PHONE" comes out of
// cue_text as "ANNA (V.O.) (ON PHONE)".
constexpr std::string_view extension_joint = ") (";

}

CueLine parse_cue(std::string_view line)
{
    // An imported cue may come indented; a group that opens the cue is part of the name, wherever the
    // indent puts it.
    std::string cue(text::trim(line));
    std::size_t open = cue.find('(');
    if (open == std::string_view::npos || open == 0)
        return { std::string(cue), std::nullopt };

    std::string extension;
    // Takes one bracketed group per turn. For "ANNA (V.O.) (CONT'D)" the first turn keeps "V.O."
    // and the second drops the continuation mark, which leaves the name "ANNA" and the extension
    // "V.O.".
    std::size_t i = open;
    while (i < cue.size()) {
        open = cue.find('(', i);
        if (open == std::string_view::npos)
            break;
        std::size_t close = cue.find(')', open + 1);
        // No later group can close either, so the scan ends here.
        if (close == std::string_view::npos)
            break;
        std::string part(text::trim(cue.substr(open + 1, close - open - 1)));
        if (!part.empty() && !is_continuation_mark(part)) {
            if (!extension.empty())
                extension += extension_joint;
            extension += part;
        }
        i = close + 1;
    }
    // The name stops at the first bracket even when that group never closes: "ANNA (V.O." gives
    // "ANNA" and no extension.
    CueLine result { std::string(text::trim(cue.substr(0, cue.find('(')))), std::nullopt };
    if (!extension.empty())
        result.extension = std::move(extension);
    return result;
}

bool is_continuation_mark(std::string_view extension_part)
{
    std::string part = text::to_upper(text::trim(extension_part));
    // The bytes E2 80 99 are the curly apostrophe. The literal is split before the D because D is
    // a hex digit and would otherwise be read as part of the escape.
    return part == "CONT'D" || part == "CONT\xE2\x80\x99" "D" || part == "CONTD" || part == "CONTINUING"
        || part == "CONT" || part == "CONT.";
}

std::optional<std::string_view> standard_extension(std::string_view written)
{
    for (auto const& spelling : spellings) {
        if (spelling.written == written)
            return spelling.standard;
    }
    return std::nullopt;
}

std::string normalise_extension(std::string_view extension)
{
    std::string out;
    std::size_t part_start = 0;
    // Tries the part as written, then with its white space collapsed, so "voice   over" still
    // becomes "V.O.". A part the table lacks is kept in upper case with its inner spacing.
    auto add_part = [&](std::string_view part) {
        std::string upper = text::to_upper(text::trim(part));
        auto standard = standard_extension(upper);
        if (!standard)
            standard = standard_extension(text::collapse_white_space(upper));
        // part_start is 0 only for the first part, since a later part begins after at least a
        // closing and an opening bracket.
        if (part_start > 0)
            out += extension_joint;
        out += standard ? std::string(*standard) : upper;
    };
    std::size_t i = 0;
    while (i < extension.size()) {
        if (extension[i] != ')') {
            ++i;
            continue;
        }
        // A closing bracket splits the text only if an opening one follows, with or without white
        // space between. In "vo) (on phone" the bracket at 2 leads to the one at 4, so the next
        // part starts at 5 and the result is "V.O.) (ON PHONE".
        std::size_t j = text::skip_white_space(extension, i + 1);
        if (j < extension.size() && extension[j] == '(') {
            add_part(extension.substr(part_start, i - part_start));
            part_start = j + 1;
        }
        i = j;
    }
    add_part(extension.substr(part_start));
    return out;
}

std::span<ExtensionSpelling const> extension_spellings()
{
    return spellings;
}

std::string name_key(std::string_view cue_text)
{
    return text::to_upper(text::trim(cue_text));
}

std::string cue_text(std::string_view name, std::optional<std::string_view> extension)
{
    std::string out(name);
    if (extension && !extension->empty()) {
        out += " (";
        out += *extension;
        out += ')';
    }
    return out;
}

}
