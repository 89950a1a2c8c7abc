#pragma once

#include <quillane/environment.h>

#include <optional>
#include <string_view>

namespace quillane::text {

/// Standard Base64 (with or without its "=" padding) to bytes; nothing for any other character or a
/// length no encoder makes.
std::optional<Bytes> decode_base64(std::string_view);

}
