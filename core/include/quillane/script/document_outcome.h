#pragma once

#include <quillane/script/document.h>

#include <string>

namespace quillane::script {

/// The document an operation made, or the sentence saying why it could not; on failure the document
/// is the input itself, so nothing half-applies.
struct DocumentOutcome {
    DocumentPtr document;
    std::string error;

    bool ok() const { return error.empty(); }
};

}
