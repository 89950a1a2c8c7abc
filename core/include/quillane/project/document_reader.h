#pragma once

#include <quillane/project/read_result.h>
#include <quillane/script/document.h>
#include <quillane/text/json_limits.h>

#include <string_view>

namespace quillane::project {

/// Checks a script document that comes from outside (an opened project file, a restored version, a
/// co-writer, a stored draft) and rebuilds it with only the fields a document holds. A refused
/// document gives the sentence of the first check that fails, such as "Block 12 text is missing or
/// too long".
ReadResult<script::DocumentPtr> read_document(text::OrderedJson const& value);

/// The same for document JSON text. Text larger than a file may be is refused with "That file is too
/// large to be a script.", text that isn't JSON as "Not a Quillane document".
ReadResult<script::DocumentPtr> read_document_text(std::string_view json_text);

}
