/*
 * Finds the revision colour of a page, the one with the highest index among its lines, together
 * with the header of that revision. Index 0 does not count as a revision, so a page without a
 * higher one gives no result.
 */
#include <quillane/script/page_revision.h>
#include <quillane/script/revision_colour.h>
#include <quillane/script/revision_history.h>

#include <algorithm>

namespace quillane::script {

std::optional<PageRevision> page_revision(Document const& document, std::span<std::string const> line_revisions)
{
    int latest = 0;
    for (std::string const& colour : line_revisions)
        latest = std::max(latest, revision_colour_index(colour));
    if (latest == 0)
        return std::nullopt;
    PageRevision page { std::string(revision_colours()[static_cast<std::size_t>(latest)].id), std::nullopt };
    if (document.revisions) {
        // Searched from the back so that the last entry of the colour wins; without a match the
        // header stays unset.
        for (auto entry = document.revisions->rbegin(); entry != document.revisions->rend(); ++entry) {
            if (entry->color == page.colour) {
                page.header = revision_header(*entry);
                break;
            }
        }
    }
    return page;
}

}
