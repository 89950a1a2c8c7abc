/*
 * Tries once, without waiting, for an exclusive flock on instance.lock and records the outcome;
 * closing the descriptor in the destructor releases the lock.
 */
#include "instance_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace quillane::host {

InstanceLock::InstanceLock(std::filesystem::path const& data_dir)
{
    if (data_dir.empty())
        return;
    std::error_code error;
    std::filesystem::create_directories(data_dir, error);
    m_fd = ::open((data_dir / "instance.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd < 0)
        return;
    int status;
    // A signal can interrupt flock, so EINTR is retried; errors other than EWOULDBLOCK leave the
    // outcome at Unavailable.
    do
        status = ::flock(m_fd, LOCK_EX | LOCK_NB);
    while (status != 0 && errno == EINTR);
    if (status == 0)
        m_outcome = Outcome::Held;
    else if (errno == EWOULDBLOCK)
        m_outcome = Outcome::Busy;
}

InstanceLock::~InstanceLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

}
