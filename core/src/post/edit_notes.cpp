/*
 * Writes edit notes out as two text formats, an EDL of markers and a tab-separated list of
 * locators. Both walk the notes in timecode order, stop at the first timecode that can't be read,
 * and take the comment column from the same marker text. Lines end in CR LF, so free text is
 * stripped of line breaks before it is placed in them.
 */
#include <quillane/post/edit_notes.h>
#include <quillane/post/timecode.h>
#include <quillane/post/timecode_order.h>
#include <quillane/text/code_point.h>
#include <quillane/text/utf16.h>
#include <quillane/text/whitespace.h>

namespace quillane::post {

namespace {

// A "done" that is missing or not a boolean counts as not done; the type is checked before the
// value is read.
bool is_done(text::OrderedJson const& note)
{
    auto done = note.find("done");
    return done != note.end() && done->is_boolean() && done->get<bool>();
}

// Characters that end or split a line in some reader: C0 and C1 controls, DEL, and the Unicode line
// and paragraph separators.
bool breaks_lines(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

// Works by code point, not byte, since U+0085 and U+2028 take several bytes in UTF-8. Each such
// character becomes one blank.
std::string without_controls(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        auto point = text::decode_utf8(text, at);
        if (breaks_lines(point.value))
            out += ' ';
        else
            out.append(text.substr(at, point.byte_length));
        at += point.byte_length;
    }
    return out;
}

}

// The cut to 240 UTF-16 units comes last, so blanks that collapse away don't use up the limit.
// With by "ED" and text "fix | sky" the result is "ED: fix sky".
std::string marker_text(text::OrderedJson const& note)
{
    std::string_view by = field_text(note, "by");
    std::string whole = by.empty() ? std::string(field_text(note, "text")) : std::string(by) + ": " + std::string(field_text(note, "text"));
    // Bars become white space first so that bars and blanks form one run.
    for (char& c : whole)
        if (c == '|')
            c = ' ';
    std::string cleaned = text::trim(text::collapse_white_space(whole));
    return std::string(text::cut_utf16(cleaned, 240));
}

std::string markers_edl(text::OrderedJson const& notes, std::string_view project_title)
{
    std::string title = text::trim(without_controls(project_title));
    title = title.empty() ? std::string("Quillane notes") : std::string(text::cut_utf16(title, 70));
    std::string out = "TITLE: " + title + "\r\nFCM: NON-DROP FRAME\r\n";
    std::size_t n = 0;
    for (auto const* note : in_timecode_order(notes, "timecode")) {
        auto frames = frames_of(field_text(*note, "timecode"));
        // This ends the loop instead of skipping one note, so whatever follows an unreadable
        // timecode is left out too.
        if (!frames)
            break;
        // Pads to three digits: 7 gives "007", while 1000 stays as it is.
        std::string number = std::to_string(++n);
        if (number.size() < 3)
            number.insert(0, 3 - number.size(), '0');
        // A marker is an event one frame long, with the same range as source and as record.
        std::string const at = timecode_text(*frames), next = timecode_text(*frames + 1);
        out += "\r\n" + number + "  001      V     C        " + at + " " + next + " " + at + " " + next + "  \r\n";
        out += " |C:ResolveColor" + std::string(is_done(*note) ? "Green" : "Yellow") + " |M:" + marker_text(*note) + " |D:1\r\n";
    }
    return out;
}

std::string locators_text(text::OrderedJson const& notes)
{
    std::string out;
    for (auto const* note : in_timecode_order(notes, "timecode")) {
        auto frames = frames_of(field_text(*note, "timecode"));
        if (!frames)
            break;
        std::string_view by = field_text(*note, "by");
        std::string who = by.empty() ? std::string("Quillane") : std::string(text::cut_utf16(without_controls(by), 40));
        std::string code(field_text(*note, "timecode"));
        // Index 8 is the separator before the frames in HH:MM:SS:FF, so "01:00:10;05" would be
        // written "01:00:10:05". The text must be at least nine characters long.
        code[8] = ':';
        out += who + "\t" + code + "\tV1\t" + (is_done(*note) ? "green" : "yellow") + "\t" + marker_text(*note) + "\t1\r\n";
    }
    return out;
}

}
