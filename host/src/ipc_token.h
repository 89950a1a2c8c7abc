#pragma once

#include <string>

namespace quillane::host {

/// A fresh random value that every bridge message must carry: 32 bytes from the kernel, as hex.
std::string new_ipc_token();

}
