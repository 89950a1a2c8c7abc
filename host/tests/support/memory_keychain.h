#pragma once

#include "keychain.h"

#include <map>
#include <mutex>
#include <string>

namespace quillane::host::testing {

/// A credential store in memory, whose answers a test can turn: `status` Unavailable or Failed makes every
/// call fail that way. Counts the writes so tests can see a key made once.
class MemoryKeychain : public Keychain {
public:
    KeychainRead read(std::string_view account) override
    {
        std::lock_guard guard(m_lock);
        if (status != KeychainStatus::Ok)
            return {status, {}};
        auto found = entries.find(std::string(account));
        if (found == entries.end())
            return {KeychainStatus::Missing, {}};
        return {KeychainStatus::Ok, found->second};
    }

    KeychainStatus write(std::string_view account, std::string_view value) override
    {
        std::lock_guard guard(m_lock);
        if (status != KeychainStatus::Ok)
            return status;
        ++writes;
        entries[std::string(account)] = std::string(value);
        return KeychainStatus::Ok;
    }

    KeychainStatus erase(std::string_view account) override
    {
        std::lock_guard guard(m_lock);
        if (status != KeychainStatus::Ok)
            return status;
        entries.erase(std::string(account));
        return KeychainStatus::Ok;
    }

    KeychainLock lock_state() override { return lock; }
    KeychainLock unlock() override { return lock; }

    std::map<std::string, std::string> entries;
    KeychainStatus status = KeychainStatus::Ok;
    KeychainLock lock = KeychainLock::Open;
    int writes = 0;

private:
    std::mutex m_lock;
};

}
