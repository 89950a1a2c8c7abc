#pragma once

#include <quillane/environment.h>
#include <quillane/script/document.h>
#include <quillane/script/ids.h>

#include <cstdint>

namespace quillane {

/// The open project as the core holds it. It grows a part at a time: the script document, previs,
/// production, budget and the later list, with the undo history and the caches derived from them.
class Workspace {
public:
    explicit Workspace(Environment& environment);

    Workspace(Workspace const&) = delete;
    Workspace& operator=(Workspace const&) = delete;

    Environment& environment() { return m_environment; }
    script::IdMaker& ids() { return m_ids; }

    script::DocumentPtr const& document() const { return m_document; }
    /// Goes up by one on every change of the document, so views can tell a new value from a seen one.
    std::uint64_t document_version() const { return m_document_version; }

    /// Replaces the document. Handing back the current document itself is no change: the version
    /// stays and the answer is false.
    bool set_document(script::DocumentPtr);

private:
    Environment& m_environment;
    script::IdMaker m_ids;
    script::DocumentPtr m_document;
    std::uint64_t m_document_version = 0;
};

}
