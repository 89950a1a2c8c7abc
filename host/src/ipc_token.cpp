/*
 * Builds a 64-character lowercase hex token from 32 kernel random bytes, and throws rather than
 * return a weaker one.
 */
#include "ipc_token.h"

#include <array>
#include <cerrno>
#include <stdexcept>
#include <sys/random.h>

namespace quillane::host {

namespace {

void fill_random(unsigned char* out, std::size_t size)
{
    // getrandom may return fewer bytes than asked, so the loop continues behind those already
    // written.
    while (size > 0) {
        ssize_t got = getrandom(out, size, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw std::runtime_error("the kernel gave no random bytes");
        }
        out += got;
        size -= static_cast<std::size_t>(got);
    }
}

}

std::string new_ipc_token()
{
    std::array<unsigned char, 32> bytes {};
    fill_random(bytes.data(), bytes.size());
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char byte : bytes) {
        // High half first: 0xA7 becomes "a7".
        out += digits[byte >> 4];
        out += digits[byte & 15];
    }
    return out;
}

}
