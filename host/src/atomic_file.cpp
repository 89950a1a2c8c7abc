/*
 * Replaces, reads and recognises files through plain POSIX calls. replace_file draws a random
 * name, then relies on write_all for the content and sync_folder for the rename. is_temporary_file
 * tests for the name shape replace_file builds; both use random_name_bytes, so a change to the
 * length reaches both.
 */
#include "atomic_file.h"

#include "crypto.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace quillane::host {

namespace {

constexpr std::size_t random_name_bytes = 8;

// Two lower-case digits per byte, high half first: 0xAF gives "af". The unsigned type keeps bytes
// from 0x80 up from becoming negative indexes.
std::string hex(std::string_view bytes)
{
    constexpr char digits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char c : bytes) {
        text += digits[c >> 4];
        text += digits[c & 15];
    }
    return text;
}

// One write may take only part of the bytes, so the loop drops what was taken and goes on. A
// result of zero counts as failure, or the loop could spin forever.
bool write_all(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool sync_folder(std::filesystem::path const& folder)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

}

bool replace_file(std::filesystem::path const& target, std::string_view temporary_prefix, std::string_view bytes)
{
    auto folder = target.parent_path();
    std::filesystem::path temporary;
    int fd = -1;
    // A name no other save uses: random, and created exclusively.
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        auto random = random_bytes(random_name_bytes);
        if (!random)
            return false;
        temporary = folder / (std::string(temporary_prefix) + hex(*random) + ".tmp");
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        // Only a name already taken is worth another draw; other errors would just repeat.
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;
    bool written = write_all(fd, bytes) && ::fsync(fd) == 0;
    // close stands first so that the descriptor is released even after a failed write, and its own
    // error counts as a failed save.
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename itself reaches the disk only with the folder.
    return sync_folder(folder);
}

bool read_whole_file(std::filesystem::path const& file, std::string& bytes)
{
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0;
    // Only a hint: the loop reads until end of file, so a size that changed meanwhile does no
    // harm.
    if (ok)
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[1 << 16];
    while (ok) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            ok = false;
        else if (got == 0)
            break;
        else
            bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    // After a failed read, the caller's string may already hold the part that arrived.
    return ok;
}

bool is_temporary_file(std::string_view file_name, std::string_view temporary_prefix)
{
    // With the prefix ".a.pdf." a match has 7 + 16 + 4 = 27 characters.
    std::size_t const random_digits = 2 * random_name_bytes;
    if (file_name.size() != temporary_prefix.size() + random_digits + 4 || !file_name.starts_with(temporary_prefix)
        || !file_name.ends_with(".tmp"))
        return false;
    for (char c : file_name.substr(temporary_prefix.size(), random_digits))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

}
