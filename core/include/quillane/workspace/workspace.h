#pragma once

#include <quillane/environment.h>

namespace quillane {

/// The open project as the core holds it. It grows a part at a time: the script document, previs,
/// production, budget and the later list, with the undo history and the caches derived from them.
class Workspace {
public:
    explicit Workspace(Environment& environment)
        : m_environment(environment)
    {
    }

    Workspace(Workspace const&) = delete;
    Workspace& operator=(Workspace const&) = delete;

    Environment& environment() { return m_environment; }

private:
    Environment& m_environment;
};

}
