#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quillane::host {

/// `count` bytes from the operating system's secure random source; nothing when it fails.
std::optional<std::string> random_bytes(std::size_t count);

inline constexpr std::size_t gcm_key_bytes = 32;
inline constexpr std::size_t gcm_nonce_bytes = 12;
inline constexpr std::size_t gcm_tag_bytes = 16;

/// AES-256-GCM without additional data: nonce ‖ ciphertext ‖ tag, as Web Crypto lays it out.
/// Nothing when the key is not 32 bytes or OpenSSL fails.
std::optional<std::string> gcm_seal(std::string_view key, std::string_view plaintext);

/// The plaintext of nonce ‖ ciphertext ‖ tag; nothing when it is too short or the tag does not verify.
std::optional<std::string> gcm_open(std::string_view key, std::string_view sealed);

/// Standard Base64 with "=" padding.
std::string base64_encode(std::string_view bytes);

/// Strict standard Base64: only the canonical encoding of some bytes is accepted (padding required,
/// unused bits zero, no white space).
std::optional<std::string> base64_decode(std::string_view text);

bool is_valid_utf8(std::string_view text);

}
