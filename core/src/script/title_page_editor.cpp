/*
 * Applies typed title page fields to a document. A field that was not supplied keeps its value,
 * and the supplied ones are cut to their limits on a copy of the page. If the copy ends up equal
 * to the original, the same document pointer comes back; otherwise a new document is built around
 * it.
 */
#include <quillane/script/title_page_editor.h>
#include <quillane/text/utf16.h>

#include <algorithm>

namespace quillane::script {

namespace {

std::string cut(std::string const& text, std::size_t limit)
{
    return std::string(text::cut_utf16(text, limit));
}

// An empty typed text is still stored, as an empty string; only an absent one leaves the field
// alone.
void set_field(std::optional<std::string>& field, std::optional<std::string> const& typed)
{
    if (typed)
        field = cut(*typed, title_page_limits::field);
}

// Blank lines count as authors: a trailing line feed after "A" gives "A" and an empty name. Lines
// past the author limit are dropped.
std::vector<std::string> authors_from_lines(std::string const& lines)
{
    std::vector<std::string> authors;
    if (lines.empty())
        return authors;
    std::size_t from = 0;
    while (authors.size() < title_page_limits::authors) {
        std::size_t feed = lines.find('\n', from);
        authors.push_back(cut(lines.substr(from, feed == std::string::npos ? std::string::npos : feed - from),
            title_page_limits::author));
        if (feed == std::string::npos)
            break;
        from = feed + 1;
    }
    return authors;
}

void set_notice(TitlePage& page, std::string const& notice)
{
    auto extras = page.extra.value_or(std::vector<std::pair<std::string, std::string>> {});
    auto found = std::find_if(extras.begin(), extras.end(), [](auto const& entry) { return entry.first == copyright_key; });
    if (notice.empty()) {
        if (found == extras.end())
            return;
        extras.erase(found);
    } else if (found != extras.end()) {
        found->second = cut(notice, title_page_limits::field);
    } else if (extras.size() < title_page_limits::extra_keys) {
        extras.emplace_back(copyright_key, cut(notice, title_page_limits::field));
    }
    // An emptied list goes back to absent rather than staying as an empty list.
    if (extras.empty())
        page.extra.reset();
    else
        page.extra = std::move(extras);
}

}

DocumentPtr set_title_page(DocumentPtr const& document, TitlePageFields const& fields)
{
    TitlePage page = document->title_page;
    set_field(page.title, fields.title);
    set_field(page.credit, fields.credit);
    if (fields.writers)
        page.authors = authors_from_lines(*fields.writers);
    set_field(page.source, fields.source);
    set_field(page.draft_date, fields.draft_date);
    set_field(page.contact, fields.contact);
    if (fields.notice)
        set_notice(page, *fields.notice);
    if (page == document->title_page)
        return document;
    Document changed = *document;
    changed.title_page = std::move(page);
    return std::make_shared<Document const>(std::move(changed));
}

}
