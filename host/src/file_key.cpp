/*
 * Keeps creation, reading, replacement and deletion of the file key in the keychain behind one
 * process-wide mutex. Both readers go through read_or_create, which makes a key only when the
 * entry is missing; file_key then decodes and checks the text, while file_key_text passes it on
 * unchecked.
 */
#include "file_key.h"

#include "crypto.h"
#include "store_messages.h"

#include <mutex>

namespace quillane::host {

namespace {

std::mutex& creation_lock()
{
    static std::mutex lock;
    return lock;
}

// Read or make, with the lock held.
KeychainRead read_or_create(Keychain& keychain)
{
    KeychainRead stored = keychain.read(file_key_name);
    // Only a missing entry leads to a new key. After Unavailable or Failed a key may well exist,
    // and writing a new one could replace it.
    if (stored.status != KeychainStatus::Missing)
        return stored;
    auto key = random_bytes(gcm_key_bytes);
    // Missing here means that no key was made or stored; file_key turns it into
    // file_key_not_saved.
    if (!key)
        return {KeychainStatus::Missing, {}};
    std::string text = base64_encode(*key);
    if (keychain.write(file_key_name, text) != KeychainStatus::Ok)
        return {KeychainStatus::Missing, {}};
    return {KeychainStatus::Ok, std::move(text)};
}

}

std::variant<FileKey, std::string> file_key(Keychain& keychain)
{
    KeychainRead read;
    {
        std::lock_guard guard(creation_lock());
        read = read_or_create(keychain);
    }
    switch (read.status) {
    case KeychainStatus::Ok:
        break;
    case KeychainStatus::Unavailable:
        return std::string(messages::keychain_unavailable);
    case KeychainStatus::Missing:
        return std::string(messages::file_key_not_saved);
    case KeychainStatus::Failed:
        return std::string(messages::keychain_unreachable);
    }
    auto key = base64_decode(read.value);
    // Text that is valid Base64 but decodes to, say, 31 bytes is refused as damaged, and the
    // stored entry is left as it is.
    if (!key || key->size() != gcm_key_bytes)
        return std::string(messages::file_key_damaged);
    return FileKey {std::move(*key)};
}

KeychainRead file_key_text(Keychain& keychain)
{
    std::lock_guard guard(creation_lock());
    return read_or_create(keychain);
}

KeychainStatus write_file_key_text(Keychain& keychain, std::string_view value)
{
    std::lock_guard guard(creation_lock());
    return keychain.write(file_key_name, value);
}

KeychainStatus erase_file_key(Keychain& keychain)
{
    std::lock_guard guard(creation_lock());
    return keychain.erase(file_key_name);
}

}
