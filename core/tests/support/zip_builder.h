#pragma once

#include "native_environment.h"

#include <zlib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// ZIP packages written in memory for tests, honest or lying: stored or deflated entries, with the
// directory's sizes, flags and method overridable.
namespace quillane::testing {

struct ZipEntry {
    std::string name;
    Bytes data; ///< as stored in the package (already deflated when `method` is 8 and `raw` is set)
    std::uint16_t method = 8;
    bool raw = false; ///< `data` is the packed form already
    std::uint16_t flags = 0;
    std::optional<std::uint32_t> declared_compressed;
    std::optional<std::uint32_t> declared_size;
};

inline Bytes bytes_of(std::string_view text)
{
    return Bytes(text.begin(), text.end());
}

inline ZipEntry zip_text(std::string name, std::string_view text, std::uint16_t method = 8)
{
    return ZipEntry { std::move(name), bytes_of(text), method };
}

inline Bytes zip_package(std::vector<ZipEntry> const& entries)
{
    Bytes out;
    auto u16 = [](Bytes& to, std::uint32_t v) {
        to.push_back(static_cast<std::uint8_t>(v));
        to.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto u32 = [&](Bytes& to, std::uint32_t v) {
        u16(to, v & 0xFFFF);
        u16(to, v >> 16);
    };
    Bytes directory;
    for (ZipEntry const& entry : entries) {
        Bytes packed = entry.method == 8 && !entry.raw ? zlib_deflate(entry.data) : entry.data;
        auto crc = static_cast<std::uint32_t>(crc32(0, entry.data.data(), static_cast<uInt>(entry.data.size())));
        auto offset = static_cast<std::uint32_t>(out.size());
        auto compressed = entry.declared_compressed.value_or(static_cast<std::uint32_t>(packed.size()));
        auto size = entry.declared_size.value_or(static_cast<std::uint32_t>(entry.data.size()));
        u32(out, 0x04034b50);
        u16(out, 20);
        u16(out, entry.flags);
        u16(out, entry.method);
        u32(out, 0);
        u32(out, crc);
        u32(out, compressed);
        u32(out, size);
        u16(out, static_cast<std::uint32_t>(entry.name.size()));
        u16(out, 0);
        out.insert(out.end(), entry.name.begin(), entry.name.end());
        out.insert(out.end(), packed.begin(), packed.end());

        u32(directory, 0x02014b50);
        u16(directory, 20);
        u16(directory, 20);
        u16(directory, entry.flags);
        u16(directory, entry.method);
        u32(directory, 0);
        u32(directory, crc);
        u32(directory, compressed);
        u32(directory, size);
        u16(directory, static_cast<std::uint32_t>(entry.name.size()));
        u16(directory, 0);
        u16(directory, 0);
        u16(directory, 0);
        u16(directory, 0);
        u32(directory, 0);
        u32(directory, offset);
        directory.insert(directory.end(), entry.name.begin(), entry.name.end());
    }
    auto directory_offset = static_cast<std::uint32_t>(out.size());
    out.insert(out.end(), directory.begin(), directory.end());
    u32(out, 0x06054b50);
    u16(out, 0);
    u16(out, 0);
    u16(out, static_cast<std::uint32_t>(std::min<std::size_t>(entries.size(), 0xFFFF)));
    u16(out, static_cast<std::uint32_t>(std::min<std::size_t>(entries.size(), 0xFFFF)));
    u32(out, static_cast<std::uint32_t>(directory.size()));
    u32(out, directory_offset);
    u16(out, 0);
    return out;
}

/// A raw deflate stream of `mebibytes` MiB of zeros, made without compressing them all: one
/// flushed block of a MiB of zeros repeated, then an empty final block.
inline Bytes zero_bomb(std::size_t mebibytes)
{
    Bytes zeros(1 << 20, 0);
    z_stream stream {};
    deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    Bytes block(4096);
    stream.next_in = zeros.data();
    stream.avail_in = static_cast<uInt>(zeros.size());
    stream.next_out = block.data();
    stream.avail_out = static_cast<uInt>(block.size());
    deflate(&stream, Z_FULL_FLUSH);
    block.resize(block.size() - stream.avail_out);
    deflateEnd(&stream);
    Bytes out;
    out.reserve(block.size() * mebibytes + 2);
    for (std::size_t i = 0; i < mebibytes; ++i)
        out.insert(out.end(), block.begin(), block.end());
    out.push_back(0x03); // a final fixed-Huffman block holding only its end
    out.push_back(0x00);
    return out;
}

}
