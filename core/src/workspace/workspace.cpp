#include <quillane/script/new_document.h>
#include <quillane/workspace/workspace.h>

#include <cassert>

namespace quillane {

Workspace::Workspace(Environment& environment)
    : m_environment(environment)
    , m_ids(environment)
    , m_document(script::blank_document(m_ids, script::FormatId::Feature))
{
}

bool Workspace::set_document(script::DocumentPtr document)
{
    assert(document);
    if (document == m_document)
        return false;
    m_document = std::move(document);
    ++m_document_version;
    return true;
}

}
