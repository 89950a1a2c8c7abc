/*
 * Keeps the history of revisions in a document and prints the header line for one of them. The
 * last entry in the list is the open revision; its colour decides the next one, and
 * `start_revision` appends that with its date to a copy of the document, leaving the one passed in
 * untouched. Dates are checked strictly on the way in and read more leniently when a header is
 * printed.
 */
#include <quillane/script/revision_history.h>
#include <quillane/script/revision_messages.h>
#include <quillane/text/utf16.h>

#include <cctype>
#include <optional>

namespace quillane::script {

namespace {

struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

// Takes one to four digits and nothing else, so a sign or a blank is refused and `value` can't go
// past 9999.
std::optional<int> whole_number(std::string_view digits)
{
    if (digits.empty() || digits.size() > 4)
        return std::nullopt;
    int value = 0;
    for (char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Reads "2026-03-07" (month and day may lack their leading zeros, as some older files have them).
std::optional<CalendarDate> read_date(std::string_view text)
{
    auto first = text.find('-');
    if (first == std::string_view::npos)
        return std::nullopt;
    auto second = text.find('-', first + 1);
    if (second == std::string_view::npos)
        return std::nullopt;
    auto year = whole_number(text.substr(0, first));
    auto month = whole_number(text.substr(first + 1, second - first - 1));
    auto day = whole_number(text.substr(second + 1));
    if (!year || !month || !day || *month < 1 || *month > 12 || *day < 1 || *day > 31)
        return std::nullopt;
    return CalendarDate { *year, *month, *day };
}

bool is_iso_date(std::string_view text)
{
    // The length is tested first, which keeps the fixed indexes here and in the loop within the
    // text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return false;
    for (std::size_t i : { 0, 1, 2, 3, 5, 6, 8, 9 }) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
    }
    return read_date(text).has_value();
}

std::string upper_ascii(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

}

std::optional<RevisionEntry> open_revision(Document const& document)
{
    if (!document.revisions || document.revisions->empty())
        return std::nullopt;
    return document.revisions->back();
}

RevisionColour next_revision_colour(Document const& document)
{
    auto open = open_revision(document);
    // With no revision open the step starts from white, so a document's first revision is blue.
    // Passing no id to `colour_after` would give white instead.
    return colour_after(open ? std::string_view(open->color) : std::string_view("white"));
}

DocumentOutcome start_revision(DocumentPtr const& document, std::string_view date)
{
    if (!is_iso_date(date))
        return { document, revision_messages::bad_revision_date };
    if (document->revisions && document->revisions->size() >= document_limits::revisions)
        return { document, revision_messages::revision_history_full };
    auto out = std::make_shared<Document>(*document);
    if (!out->revisions)
        out->revisions.emplace();
    out->revisions->push_back({ std::string(next_revision_colour(*document).id), std::string(date) });
    return { std::move(out), {} };
}

std::string revision_header(RevisionEntry const& entry)
{
    std::string header = upper_ascii(revision_colour(entry.color).name) + " REVISIONS";
    // A date that doesn't read as a date prints no date rather than a wrong one.
    auto date = read_date(text::cut_utf16(entry.date, 10));
    if (!date)
        return header;
    // For a blue revision of 2005-03-07 `yy` is 5, and the added zero makes the header `BLUE
    // REVISIONS 3/7/05`.
    int const yy = date->year % 100;
    return header + " " + std::to_string(date->month) + "/" + std::to_string(date->day) + "/"
        + (yy < 10 ? "0" : "") + std::to_string(yy);
}

}
