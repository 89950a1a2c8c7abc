#pragma once

#include <quillane/project/read_result.h>
#include <quillane/script/document.h>

namespace quillane::project {

/// Holds a document this program built from outside input (an imported file) to the rules
/// `read_document` holds a document from outside to, on the document itself: the first fault's
/// sentence, or the document with its style runs in normal form. What it gives is what
/// `read_document` gives for the document's JSON.
ReadResult<script::DocumentPtr> check_document(script::DocumentPtr document);

}
