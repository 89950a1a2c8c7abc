#pragma once

#include "command_table.h"
#include "keychain.h"

#include <string_view>

namespace quillane::host {

inline constexpr std::size_t max_secret_bytes = 65536;

/// Whether the interface may use this secret name: the file key, the pairing record, a fixed prefix and
/// 1 to 128 letters, digits, "-" or "_", or "account:" and a hosted backend's https (or local http)
/// address. Everything else in the user's credential store stays out of reach.
bool is_allowed_secret_name(std::string_view name);

/// secret_get, secret_set and secret_delete; keychain_status and keychain_unlock ("open", "locked" or
/// "absent").
void add_secret_commands(CommandTable&, Keychain&);

}
