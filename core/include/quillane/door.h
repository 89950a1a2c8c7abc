#pragma once

#include <quillane/environment.h>
#include <quillane/op_table.h>
#include <quillane/workspace/workspace.h>

#include <span>
#include <string>
#include <string_view>

namespace quillane {

/// The one entry point of the core: an operation name and its arguments as JSON in, `{"ok": …}` or
/// `{"error": "a sentence"}` out. The interface, the cli and the tests all come through here.
///
/// **Example**
///     Door door(environment);
///     door.call("app.version", "{}");  // {"ok":"0.2.0"}
class Door {
public:
    explicit Door(Environment& environment);

    std::string call(std::string_view op, std::string_view args_json);

    /// For operations that take or make files: the reply's JSON plus the bytes it carries.
    BytesReply call_bytes(std::string_view op, std::string_view args_json, std::span<const std::uint8_t> bytes);

    Workspace& workspace() { return m_workspace; }

private:
    Workspace m_workspace;
    OpTable m_ops;
};

}
