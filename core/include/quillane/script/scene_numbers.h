#pragma once

#include <quillane/script/document.h>
#include <quillane/script/document_outcome.h>

namespace quillane::script {

/// Numbers every scene heading 1, 2, 3… in order, omitted ones included, over any number it had.
DocumentPtr number_scenes(DocumentPtr const&);

/// Keeps every existing scene number and gives each heading without one a lettered number after the
/// nearest number before it: 12A, 12B… after 12 (or 12A), A1, B1… before the first number. Fails with
/// "Ran out of scene suffixes" when no free number is left, changing nothing.
DocumentOutcome renumber_scenes(DocumentPtr const&);

/// What locking does first: renumbers keeping numbers when any heading has one, else numbers all
/// from 1.
DocumentOutcome number_scenes_for_lock(DocumentPtr const&);

}
