/*
 * Supplies time, random bytes and raw deflate to the core from the operating system and zlib.
 * Small random requests are served from a pool that one kernel call refills, and larger ones go to
 * the kernel directly. The pool and its position change on each small request without a lock, so
 * one object must not serve two threads at once.
 */
#include "native_environment.h"

#include <algorithm>
#include <chrono>
#include <new>
#include <cstdlib>
#include <cerrno>
#include <sys/random.h>
#include <zlib.h>

namespace quillane {

namespace {

// Negative window bits make zlib use raw deflate data, without the zlib header and checksum; both
// directions must agree on this.
constexpr int raw_window_bits = -15;

}

std::int64_t NativeEnvironment::now_milliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

namespace {

void fill_from_kernel(std::span<std::uint8_t> out)
{
    std::size_t filled = 0;
    while (filled < out.size()) {
        // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop
        // goes on from what is already filled.
        ssize_t got = getrandom(out.data() + filled, out.size() - filled, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            // Without the kernel's randomness ids could repeat; better to stop than to go on quietly.
            std::abort();
        }
        filled += static_cast<std::size_t>(got);
    }
}

}

void NativeEnvironment::fill_random(std::span<std::uint8_t> out)
{
    if (out.size() > m_pool.size()) {
        fill_from_kernel(out);
        return;
    }
    // A request is never split across a refill: with 12 bytes left and 16 wanted, the 12 are
    // overwritten by a fresh 512.
    if (m_pool.size() - m_pool_used < out.size()) {
        fill_from_kernel(m_pool);
        m_pool_used = 0;
    }
    std::copy_n(m_pool.begin() + static_cast<std::ptrdiff_t>(m_pool_used), out.size(), out.begin());
    // Handed-out bytes don't stay behind in memory.
    std::fill_n(m_pool.begin() + static_cast<std::ptrdiff_t>(m_pool_used), out.size(), std::uint8_t { 0 });
    m_pool_used += out.size();
}

Bytes zlib_deflate(std::span<const std::uint8_t> data)
{
    z_stream stream {};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, raw_window_bits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();
    // deflateBound gives the worst-case size, so a single Z_FINISH call can complete the stream.
    Bytes out(deflateBound(&stream, static_cast<uLong>(data.size())));
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    int status = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (status != Z_STREAM_END)
        throw std::bad_alloc();
    return out;
}

std::optional<Bytes> zlib_inflate(std::span<const std::uint8_t> data, std::size_t max_bytes)
{
    z_stream stream {};
    if (inflateInit2(&stream, raw_window_bits) != Z_OK)
        return std::nullopt;
    Bytes out;
    std::uint8_t chunk[16384];
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            break;
        std::size_t produced = sizeof chunk - stream.avail_out;
        if (out.size() + produced > max_bytes) {
            // Any status but Z_STREAM_END becomes nullopt below; output of exactly max_bytes still
            // passes.
            status = Z_BUF_ERROR;
            break;
        }
        out.insert(out.end(), chunk, chunk + produced);
        if (status == Z_OK && produced == 0 && stream.avail_in == 0)
            break;
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END)
        return std::nullopt;
    return out;
}

}
