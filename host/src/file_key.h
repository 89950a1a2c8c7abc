#pragma once

#include "keychain.h"

#include <string>
#include <variant>

namespace quillane::host {

/// The secret name of the per-user file key.
inline constexpr char const* file_key_name = "quillane.files";

/// The 32-byte file key: read from the credential store, or made and stored when none is there. One
/// creator in the process: every caller goes through one lock, so two first-time callers cannot each
/// make a key (the second would make every file of the first unreadable).
struct FileKey {
    std::string bytes;
};

/// Answers the key, or one of the file-key sentences.
std::variant<FileKey, std::string> file_key(Keychain&);

/// The file key's entry as text for the interface, made first when none is stored, under the same lock:
/// the interface asks the host for the key instead of creating one of its own. A stored value is answered
/// as it is, even when damaged (the interface checks it); a new one is Base64 of 32 random bytes.
/// Statuses: Ok, Unavailable, Failed (reading failed) or Missing (a new key could not be stored).
KeychainRead file_key_text(Keychain&);

/// Replaces or deletes the file key's entry, in turn with any creator.
KeychainStatus write_file_key_text(Keychain&, std::string_view value);
KeychainStatus erase_file_key(Keychain&);

}
