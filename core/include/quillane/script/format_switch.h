#pragma once

#include <quillane/script/document_outcome.h>
#include <quillane/script/format_id.h>

namespace quillane::script {

/// The document in another script format: only `format` changes, the blocks stay as they are. A
/// two-column commercial can't become a script of another kind, nor another script a commercial;
/// such a switch fails and the document stays. The input itself when the format is already that one.
DocumentOutcome set_format(DocumentPtr const&, FormatId);

}
