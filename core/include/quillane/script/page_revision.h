#pragma once

#include <quillane/script/document.h>

#include <optional>
#include <span>
#include <string>

namespace quillane::script {

/// The revision a printed page shows: its paper colour and, when the history has a revision of that
/// colour, the header printed at its top.
struct PageRevision {
    std::string colour;
    std::optional<std::string> header;

    bool operator==(PageRevision const&) const = default;
};

/// The colour, other than white, that comes latest in the sequence among the revisions of a page's
/// lines (both columns); nothing when no line carries one. A colour the history holds twice (Second
/// Green repeats) prints the later entry's header.
std::optional<PageRevision> page_revision(Document const&, std::span<std::string const> line_revisions);

}
