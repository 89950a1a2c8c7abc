/*
 * Answers readdir for the whole test program, passing calls on until a guard names a folder, whose
 * reads then give one real entry and fail. Guard and readdir share two plain globals, so a test
 * holds one guard at a time.
 */
#include "failing_folder_reads.h"

#include <dirent.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string failing_folder;
bool entry_given = false;

bool is_dot(char const* name)
{
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

std::string folder_of(DIR* dir)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", dirfd(dir));
    char target[4096];
    ssize_t length = readlink(link, target, sizeof target);
    return length > 0 ? std::string(target, static_cast<std::size_t>(length)) : std::string();
}

}

// Stands in for the C library's readdir in this test program (libstdc++'s folder iterator calls it).
extern "C" struct dirent* readdir(DIR* dir)
{
    using Readdir = struct dirent* (*)(DIR*);
    // RTLD_NEXT finds the C library's function; calling readdir by name here would recurse.
    static auto const real = reinterpret_cast<Readdir>(dlsym(RTLD_NEXT, "readdir"));
    if (failing_folder.empty() || folder_of(dir) != failing_folder)
        return real(dir);
    if (entry_given) {
        errno = EIO;
        return nullptr;
    }
    struct dirent* entry = real(dir);
    // Folder iterators skip the dot entries, so counting them could bring the failure before
    // anything was listed.
    if (entry && !is_dot(entry->d_name))
        entry_given = true;
    return entry;
}

namespace quillane::host::testing {

FailingFolderReads::FailingFolderReads(std::filesystem::path folder)
{
    // The link under /proc gives a resolved path, so this one must be resolved too.
    failing_folder = std::filesystem::canonical(folder).string();
    entry_given = false;
}

FailingFolderReads::~FailingFolderReads()
{
    failing_folder.clear();
}

}
