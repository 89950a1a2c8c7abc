#pragma once

#include <quillane/script/document.h>

#include <string>

namespace quillane::script {

/// A document with the id of what an operation made. The id is empty when nothing was made, and the
/// document is then the input itself.
struct Created {
    DocumentPtr document;
    std::string id;
};

}
