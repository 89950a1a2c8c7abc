/*
 * Removes text that repeats at the top or bottom edges of many pages, such as running headers. One
 * pass finds each page's span, the next counts the pages on which each edge line's text occurs,
 * and the last marks the frequent ones; the rest keep their order. Documents of fewer than three
 * pages come back unchanged.
 */
#include "layout_patterns.h"

#include <quillane/formats/layout_reader.h>
#include <quillane/text/whitespace.h>

#include <map>
#include <set>
#include <unordered_map>

namespace quillane::formats {

namespace {

constexpr std::size_t edge_lines = 2;
constexpr std::size_t min_pages = 3;

struct PageSpan {
    std::size_t first = 0;
    std::size_t end = 0;
};

// Two lines at either end: for a span of 10 to 20 these are 10, 11, 18 and 19.
bool is_edge(PageSpan span, std::size_t index)
{
    return index < span.first + edge_lines || index + edge_lines >= span.end;
}

}

LayoutLines drop_running_lines(LayoutLines lines)
{
    // Lines of one page are neighbours: readers emit pages in order.
    std::map<int, PageSpan> pages;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        int page = lines[i].page.value_or(0);
        auto [it, added] = pages.try_emplace(page, PageSpan { i, i + 1 });
        if (!added)
            it->second.end = i + 1;
    }
    if (pages.size() < min_pages)
        return lines;

    std::vector<std::string> keys(lines.size());
    std::unordered_map<std::string, std::size_t> pages_with;
    for (auto const& [page, span] : pages) {
        std::set<std::string_view> seen;
        for (std::size_t i = span.first; i < span.end; ++i) {
            if (!is_edge(span, i) || lines[i].page.value_or(0) != page)
                continue;
            keys[i] = text::trim(text::collapse_white_space(lines[i].text));
            // Counts a text once per page, however often it stands there.
            if (!keys[i].empty() && seen.insert(keys[i]).second)
                ++pages_with[keys[i]];
        }
    }

    // Three fifths of the pages, rounded up, but at least three: 4 pages need 3, 10 need 6.
    std::size_t threshold = std::max(min_pages, (pages.size() * 3 + 4) / 5);
    std::vector<bool> drop(lines.size(), false);
    bool any = false;
    for (auto const& [page, span] : pages) {
        std::set<std::string_view> removed;
        for (std::size_t i = span.first; i < span.end; ++i) {
            if (keys[i].empty() || pages_with[keys[i]] < threshold || layout_patterns::has_cue_shape(lines[i].text))
                continue;
            // Only the first of equal lines on a page goes.
            if (removed.insert(keys[i]).second) {
                drop[i] = true;
                any = true;
            }
        }
    }
    if (!any)
        return lines;
    LayoutLines kept;
    kept.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!drop[i])
            kept.push_back(std::move(lines[i]));
    }
    return kept;
}

}
