#pragma once

#include <string>
#include <string_view>

namespace quillane::host {

/// The script injected at document start that defines `window.__quillaneHost`.
std::string bridge_script(std::string_view ipc_token);

}
