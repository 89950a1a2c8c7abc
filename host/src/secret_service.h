#pragma once

#include "glib_ptr.h"
#include "keychain.h"

#include <gio/gio.h>

#include <chrono>
#include <string>

namespace quillane::host {

/// The Secret Service (GNOME Keyring, KWallet…) through libsecret. Every call ends by `deadline`, so a
/// keyring prompt cannot hang the app, and a locked keyring is never mistaken for an empty one: it
/// answers Unavailable without prompting.
class SecretServiceKeychain final : public Keychain {
public:
    explicit SecretServiceKeychain(std::string service, std::chrono::milliseconds deadline = std::chrono::seconds(5));
    /// Withdraws a prompt still waiting for the user.
    ~SecretServiceKeychain() override;

    KeychainRead read(std::string_view account) override;
    KeychainStatus write(std::string_view account, std::string_view value) override;
    KeychainStatus erase(std::string_view account) override;
    KeychainLock lock_state() override;
    /// The prompt waits for the user for up to `prompt_deadline`.
    KeychainLock unlock() override;

    static constexpr std::chrono::minutes prompt_deadline {5};

private:
    std::string m_service;
    std::chrono::milliseconds m_deadline;
    GObjectPtr<GCancellable> m_closing;
};

}
