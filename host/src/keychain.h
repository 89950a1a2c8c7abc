#pragma once

#include <string>
#include <string_view>

namespace quillane::host {

/// How a call to the credential store went. `Unavailable`: the store could not be opened for the entry
/// at all (no Secret Service, no answer before the deadline, a locked keyring); `Failed`: the read,
/// write or delete itself went wrong.
enum class KeychainStatus { Ok, Missing, Unavailable, Failed };

/// Whether the store can be used now: `Open`; `Locked` (the keyring is locked, or there is none to put
/// new entries in yet: the user can fix either); `Absent` (no credential store on this desktop).
enum class KeychainLock { Open, Locked, Absent };

struct KeychainRead {
    KeychainStatus status;
    std::string value;  // when Ok
};

/// The OS credential store, one text entry per account under the app's service name.
class Keychain {
public:
    virtual ~Keychain() = default;
    virtual KeychainRead read(std::string_view account) = 0;
    /// Creates or replaces the entry.
    virtual KeychainStatus write(std::string_view account, std::string_view value) = 0;
    /// Deleting an entry that does not exist is Ok.
    virtual KeychainStatus erase(std::string_view account) = 0;
    /// Asks nothing of the user.
    virtual KeychainLock lock_state() = 0;
    /// Asks the user to unlock the keyring (or make one) with the desktop's own prompt when it is
    /// locked; the state once they answered. Runs long: call it off the main thread.
    virtual KeychainLock unlock() = 0;
};

}
