/*
 * Swaps a file's content in one step: replace_file fills a temporary file through write_all, and
 * only one that was fully written, synced and closed is renamed over the target.
 */
#include "replace_file.h"

#include <filesystem>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillane::cli {

namespace {

bool write_all(int fd, std::string_view contents)
{
    while (!contents.empty()) {
        ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // write may take fewer bytes than it was offered, so the rest goes round again.
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// mkstemp makes the file readable by its owner only; give it the mode a plain new file would get.
void use_default_mode(int fd)
{
    // The mask can be read only by setting it, so the old one is put straight back; a mask of 022
    // gives mode 0644.
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
}

}

bool replace_file(std::string const& path, std::string_view contents)
{
    std::filesystem::path target(path);
    std::filesystem::path folder = target.parent_path();
    std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    // mkstemp replaces the X's in place, so `temporary` then holds the real name. The target's own
    // folder is used because rename can't cross file systems.
    int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return false;
    use_default_mode(fd);
    bool written = write_all(fd, contents) && ::fsync(fd) == 0;
    // close stands first in the && so that it runs after a failed write too.
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

}
