#pragma once

#include <filesystem>

namespace quillane::host {

/// One window per user even where the session bus can't make the app single-instance: an exclusive
/// lock on a file in the app's data folder, held for the life of the process (and let go on exec).
class InstanceLock {
public:
    enum class Outcome {
        Held,       // this process holds it
        Busy,       // another running instance does
        Unavailable // no folder or no lock here (a read-only or foreign file system): run without one
    };

    explicit InstanceLock(std::filesystem::path const& data_dir);
    ~InstanceLock();
    InstanceLock(InstanceLock const&) = delete;
    InstanceLock& operator=(InstanceLock const&) = delete;

    Outcome outcome() const { return m_outcome; }

private:
    int m_fd = -1;
    Outcome m_outcome = Outcome::Unavailable;
};

}
