#pragma once

#include <filesystem>

namespace quillane::host::testing {

/// Makes reading `folder` fail with EIO after its first entry, as a failing disk or a dropped network
/// share does, until the guard goes: the one listing fault no permission bit gives a test run as root.
class FailingFolderReads {
public:
    explicit FailingFolderReads(std::filesystem::path folder);
    ~FailingFolderReads();
    FailingFolderReads(FailingFolderReads const&) = delete;
    FailingFolderReads& operator=(FailingFolderReads const&) = delete;
};

}
