/*
 * Reads a ZIP archive held in memory. Opening it finds the end record, follows that to the central
 * directory and keeps each entry's name and header fields; reading an entry then uses those fields
 * to reach its local header and data, which are copied when stored and inflated when deflated. The
 * package keeps only a view of the archive, so the caller must keep the bytes alive while entries
 * are read.
 */
#include "zip_package.h"

#include <zlib.h>

#include <algorithm>

namespace quillane {

namespace {

constexpr std::uint32_t end_signature = 0x06054b50;
constexpr std::uint32_t directory_signature = 0x02014b50;
constexpr std::uint32_t local_signature = 0x04034b50;
constexpr std::size_t end_record_size = 22;
constexpr std::size_t directory_record_size = 46;
constexpr std::size_t local_record_size = 30;
constexpr std::size_t max_comment = 65'535;

// ZIP numbers are little-endian: bytes 50 4b read as 0x4b50. The caller makes sure that the bytes
// exist.
std::uint16_t u16(std::span<std::uint8_t const> bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

std::uint32_t u32(std::span<std::uint8_t const> bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8
        | static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// The end record may be followed by a comment of up to 65,535 bytes, so the search runs backwards
// from the last place where the 22 bytes fit. For 100 bytes it tries 78 down to 0.
std::optional<std::size_t> find_end_record(std::span<std::uint8_t const> bytes)
{
    if (bytes.size() < end_record_size)
        return std::nullopt;
    std::size_t last = bytes.size() - end_record_size;
    std::size_t first = last > max_comment ? last - max_comment : 0;
    // The test comes before the decrement, so `first` itself is tried and the unsigned index never
    // wraps below zero.
    for (std::size_t at = last + 1; at-- > first;) {
        if (u32(bytes, at) == end_signature)
            return at;
    }
    return std::nullopt;
}

using State = formats::SuppliedEntry::State;

formats::SuppliedEntry inflated(std::size_t index, std::span<std::uint8_t const> data, std::size_t max_bytes)
{
    formats::SuppliedEntry entry { index, State::Read, {} };
    z_stream stream {};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return { index, State::Unreadable, {} };
    // Sizes in the directory may lie: the output grows as it is made, never past the limit.
    constexpr std::size_t chunk = 256 * 1024;
    std::size_t fed = 0;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        if (stream.avail_in == 0) {
            // avail_in is narrower than size_t, so input goes in by pieces of at most 1 GiB.
            std::size_t piece = std::min<std::size_t>(data.size() - fed, 1u << 30);
            stream.next_in = const_cast<Bytef*>(data.data() + fed);
            stream.avail_in = static_cast<uInt>(piece);
            fed += piece;
        }
        std::size_t before = entry.bytes.size();
        entry.bytes.resize(before + chunk);
        stream.next_out = entry.bytes.data() + before;
        stream.avail_out = static_cast<uInt>(chunk);
        status = inflate(&stream, Z_NO_FLUSH);
        // Cuts off the part of the chunk that inflate left unwritten, so the next round appends
        // right after the real output.
        entry.bytes.resize(before + chunk - stream.avail_out);
        if (entry.bytes.size() > max_bytes) {
            inflateEnd(&stream);
            return { index, State::TooLarge, {} };
        }
        // Z_BUF_ERROR alone only means no progress in this call; with all input consumed it means
        // the stream was cut short, and going on would loop forever.
        bool stuck = status == Z_BUF_ERROR && stream.avail_in == 0 && fed == data.size();
        if ((status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) || stuck) {
            inflateEnd(&stream);
            return { index, State::Unreadable, {} };
        }
    }
    inflateEnd(&stream);
    entry.bytes.shrink_to_fit();
    return entry;
}

}

std::optional<ZipPackage> ZipPackage::open(std::span<std::uint8_t const> bytes, std::size_t max_entries)
{
    auto end = find_end_record(bytes);
    if (!end)
        return std::nullopt;
    std::size_t directory_size = u32(bytes, *end + 12);
    std::size_t directory_offset = u32(bytes, *end + 16);
    // Subtracting only after the first comparison keeps the unsigned difference from wrapping; the
    // directory must end at or before the end record.
    if (directory_offset > *end || directory_size > *end - directory_offset)
        return std::nullopt;

    ZipPackage package;
    package.m_bytes = bytes;
    std::size_t at = directory_offset;
    std::size_t directory_end = directory_offset + directory_size;
    while (at + 4 <= directory_end && u32(bytes, at) == directory_signature) {
        if (directory_record_size > directory_end - at)
            return std::nullopt;
        std::size_t name_length = u16(bytes, at + 28);
        std::size_t extra_length = u16(bytes, at + 30);
        std::size_t comment_length = u16(bytes, at + 32);
        // The three variable parts follow the 46 fixed bytes: a name of 8 with no extra field or
        // comment gives a record of 54.
        std::size_t record_end = at + directory_record_size + name_length + extra_length + comment_length;
        if (record_end > directory_end)
            return std::nullopt;
        package.m_names.emplace_back(reinterpret_cast<char const*>(bytes.data() + at + directory_record_size), name_length);
        package.m_records.push_back(Record { u16(bytes, at + 8), u16(bytes, at + 10), u32(bytes, at + 20), u32(bytes, at + 42) });
        // Stops one past the limit: with max_entries 2, a third entry is kept, so the count shows
        // that there were too many.
        if (package.m_names.size() > max_entries)
            break;
        at = record_end;
    }
    return package;
}

formats::SuppliedEntry ZipPackage::entry(std::size_t index, std::size_t max_bytes) const
{
    formats::SuppliedEntry unreadable { index, State::Unreadable, {} };
    if (index >= m_records.size())
        return unreadable;
    Record const& record = m_records[index];
    // Encrypted entries (bit 0) can't be read without a password.
    if (record.flags & 1)
        return unreadable;
    std::size_t local = record.local_offset;
    // The signature is read only once the 30 header bytes are known to lie inside the archive,
    // which also covers the two lengths read next.
    if (local > m_bytes.size() || local_record_size > m_bytes.size() - local || u32(m_bytes, local) != local_signature)
        return unreadable;
    // The local header carries its own name and extra lengths, which can differ from the
    // directory's, so the data's start comes from these.
    std::size_t data_start = local + local_record_size + u16(m_bytes, local + 26) + u16(m_bytes, local + 28);
    if (data_start > m_bytes.size() || record.compressed_size > m_bytes.size() - data_start)
        return unreadable;
    auto data = m_bytes.subspan(data_start, record.compressed_size);
    // Method 0 is stored data and 8 is deflate; any other is answered as unreadable.
    if (record.method == 0) {
        if (data.size() > max_bytes)
            return { index, State::TooLarge, {} };
        return { index, State::Read, Bytes(data.begin(), data.end()) };
    }
    if (record.method == 8)
        return inflated(index, data, max_bytes);
    return unreadable;
}

}
