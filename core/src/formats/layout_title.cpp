/*
 * Decides whether a script opens with a title page and, if so, sorts its lines into title, credit,
 * authors, draft date and contact. The candidate lines are bounded first, by the first page or by
 * the first line that opens the script. They must then look enough like a title page before any
 * field is filled. A default result means none was found; otherwise script_start tells the caller
 * where the script's own lines begin.
 */
#include "layout_patterns.h"

#include <quillane/formats/layout_reader.h>
#include <quillane/script/title_page.h>
#include <quillane/text/utf16.h>

namespace quillane::formats {

namespace {

namespace lp = layout_patterns;

constexpr std::size_t max_title_lines = 30;
constexpr std::size_t max_authors = 3;
constexpr std::size_t max_contact = 500;

// The style lets a line count as a scene heading even when its text lacks a prefix such as INT.
bool opens_script(LayoutLine const& line)
{
    return lp::starts_with_heading(line.text) || lp::starts_with_ignoring_case(line.text, "FADE IN")
        || (line.style && style_to_block_type(*line.style) == script::BlockType::SceneHeading);
}

// A bare "by" must match exactly, while the phrases count anywhere in the line and in any case.
bool looks_like_title_page(LayoutLine const& line)
{
    if (line.centered || line.text == "by")
        return true;
    for (std::string_view phrase : { "written by", "screenplay by", "teleplay by", "draft", "copyright", "\xC2\xA9" }) {
        if (lp::contains_ignoring_case(line.text, phrase))
            return true;
    }
    return false;
}

// Takes at most one mark from each end, and the two ends needn't match.
std::string_view without_quotes(std::string_view text)
{
    for (std::string_view quote : { "\"", "\xE2\x80\x9C", "\xE2\x80\x9D" }) {
        if (text.starts_with(quote)) {
            text.remove_prefix(quote.size());
            break;
        }
    }
    for (std::string_view quote : { "\"", "\xE2\x80\x9C", "\xE2\x80\x9D" }) {
        if (text.ends_with(quote)) {
            text.remove_suffix(quote.size());
            break;
        }
    }
    return text;
}

// "Written by", "Screenplay by", "Story by", "by"… and what follows on the same line.
bool is_credit(std::string_view text)
{
    std::size_t at = 0;
    for (std::string_view word : { "written", "screenplay", "teleplay", "story" }) {
        if (lp::starts_with_ignoring_case(text, word)) {
            at = word.size();
            break;
        }
    }
    while (at < text.size() && lp::is_ascii_space(text[at]))
        ++at;
    // The word before "by" is optional. In "Written by" the scan passes 7 letters and a space,
    // finds "by" at 8 and ends at 10, the text's end.
    if (!lp::starts_with_ignoring_case(text.substr(at), "by"))
        return false;
    std::size_t end = at + 2;
    if (end == text.size())
        return true;
    char next = text[end];
    // "by" must end as a word, so "byline" is no credit but "by:" is.
    return !(lp::is_ascii_upper(next) || lp::is_ascii_lower(next) || lp::is_ascii_digit(next) || next == '_');
}

bool is_authorship_aside(std::string_view text)
{
    for (std::string_view phrase : { "based on", "draft", "copyright", "\xC2\xA9" }) {
        if (lp::contains_ignoring_case(text, phrase))
            return true;
    }
    return false;
}

// Title page fields are held to what a document may carry, so a long first line can't make the
// document reader refuse the whole script.
std::string field(std::string_view text, std::size_t limit = script::title_page_limits::field)
{
    return std::string(text::cut_utf16(text, limit));
}

}

LayoutTitle read_title_from_layout(std::span<LayoutLine const> lines)
{
    std::size_t first_scene = 0;
    while (first_scene < lines.size() && !opens_script(lines[first_scene]))
        ++first_scene;
    // With no opening line there is nothing to bound a title page, and with one at 0 there is no
    // room for it.
    if (first_scene == lines.size() || first_scene == 0)
        return {};

    std::size_t candidate_end = first_scene;
    bool paged = false;
    for (LayoutLine const& line : lines) {
        if (line.page && lines.front().page && *line.page > *lines.front().page) {
            paged = true;
            break;
        }
    }
    if (paged) {
        // With later pages present, the whole first page is the candidate and first_scene no
        // longer bounds it. A scene heading on that page means the script starts there, so there
        // is no title page.
        candidate_end = 0;
        while (candidate_end < lines.size() && lines[candidate_end].page == lines.front().page) {
            if (lp::starts_with_heading(lines[candidate_end].text))
                return {};
            ++candidate_end;
        }
    }
    auto candidate = lines.first(candidate_end);
    if (candidate.size() > max_title_lines)
        return {};
    std::size_t title_like = 0;
    bool any_centered = false;
    for (LayoutLine const& line : candidate) {
        title_like += looks_like_title_page(line) ? 1 : 0;
        any_centered = any_centered || line.centered;
    }
    // Two title-like lines are needed, or one when the candidate is a single line. The candidate
    // holds at least one line here, so the minimum is never 0.
    if (title_like < std::min<std::size_t>(2, candidate.size()))
        return {};

    std::vector<std::string_view> texts;
    std::optional<std::size_t> title_line;
    for (std::size_t i = 0; i < candidate.size(); ++i) {
        // Once any line is centred, only centred ones supply title, credit and authors. The views
        // in `texts` point into the caller's lines.
        if (candidate[i].centered || !any_centered) {
            if (!title_line)
                title_line = i;
            texts.push_back(candidate[i].text);
        }
    }

    LayoutTitle result;
    // Every candidate line is left out of the script, including those that end up in no field.
    result.script_start = candidate_end;
    script::TitlePage& page = result.title_page;
    if (texts.empty())
        return result;
    page.title = field(without_quotes(texts.front()));
    std::size_t authors_from = texts.size();
    // Starts at 1 so that the title can't be taken for the credit. Names on the credit's own line
    // stay in the credit.
    for (std::size_t i = 1; i < texts.size(); ++i) {
        if (is_credit(texts[i])) {
            page.credit = field(texts[i]);
            authors_from = i + 1;
            break;
        }
    }
    // Without a credit line, the names centred under the title would be lost with nothing to hold
    // them: they are the authors. Uncentred lines are the contact then.
    if (!page.credit && any_centered && texts.size() > 1)
        authors_from = 1;
    std::vector<std::string> authors;
    for (std::size_t j = authors_from; j < texts.size() && authors.size() < max_authors; ++j) {
        // Skipped asides don't use up one of the three author places.
        if (!is_authorship_aside(texts[j]))
            authors.push_back(field(texts[j], script::title_page_limits::author));
    }
    if (!authors.empty())
        page.authors = std::move(authors);
    for (std::size_t i = 0; i < candidate.size(); ++i) {
        // The title line is passed over, so a title containing "draft" isn't stored as the date.
        // The first match wins and is kept as the whole line.
        if (i != title_line
            && (lp::contains_ignoring_case(candidate[i].text, "draft") || lp::contains_ignoring_case(candidate[i].text, "revis"))) {
            page.draft_date = field(candidate[i].text);
            break;
        }
    }
    if (any_centered) {
        std::string contact;
        for (std::size_t i = 0; i < candidate.size(); ++i) {
            LayoutLine const& line = candidate[i];
            // Draft lines are left out here because the loop above looks for them.
            if (line.centered || i == title_line || lp::contains_ignoring_case(line.text, "draft"))
                continue;
            if (!contact.empty())
                contact += '\n';
            contact += line.text;
        }
        if (!contact.empty())
            page.contact = field(contact, max_contact);
    }
    return result;
}

}
