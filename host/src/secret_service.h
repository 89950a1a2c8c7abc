#pragma once

#include "keychain.h"

#include <chrono>
#include <string>

namespace quillane::host {

/// The Secret Service (GNOME Keyring, KWallet…) through libsecret. Every call ends by `deadline`, so a
/// keyring prompt cannot hang the app, and a locked keyring is never mistaken for an empty one: it
/// answers Unavailable without prompting.
class SecretServiceKeychain final : public Keychain {
public:
    explicit SecretServiceKeychain(std::string service, std::chrono::milliseconds deadline = std::chrono::seconds(5));

    KeychainRead read(std::string_view account) override;
    KeychainStatus write(std::string_view account, std::string_view value) override;
    KeychainStatus erase(std::string_view account) override;

private:
    std::string m_service;
    std::chrono::milliseconds m_deadline;
};

}
