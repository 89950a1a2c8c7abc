#pragma once

#include <quillane/script/document.h>
#include <quillane/script/document_outcome.h>
#include <quillane/script/page_lock.h>
#include <quillane/script/revision_colour.h>

#include <optional>
#include <string>
#include <string_view>

namespace quillane::script {

/// The revision being written: the last entry of the history. There is no closing of a revision,
/// only starting the next one.
std::optional<RevisionEntry> open_revision(Document const&);

/// The colour the next revision would take: after the open revision's colour, or Blue when none is
/// open yet.
RevisionColour next_revision_colour(Document const&);

/// Appends a revision of the next colour started on `date` (year-month-day, e.g. "2026-03-07").
/// Fails, changing nothing, for a date written otherwise or when the history is full.
DocumentOutcome start_revision(DocumentPtr const&, std::string_view date);

/// The line printed at the top of a revised page.
///
/// **Example**
///     revision_header({"blue", "2026-03-07"});  // "BLUE REVISIONS 3/7/26"
std::string revision_header(RevisionEntry const&);

}
