/*
 * Builds small PNG files in memory from header fields and rows that are already filtered, so that
 * a test can choose each header value and the exact pixel data.
 */
#pragma once

#include <quillane/environment.h>

#include <zlib.h>

#include <string_view>

namespace quillane::testing {

/// One PNG chunk: length, type, body and its CRC.
inline void add_png_chunk(Bytes& png, std::string_view type, Bytes const& body)
{
    auto put32 = [&](std::uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            png.push_back(std::uint8_t(value >> shift));
    };
    // The length counts the body alone, while the CRC below covers type and body but not the
    // length.
    put32(std::uint32_t(body.size()));
    std::size_t const type_at = png.size();
    png.insert(png.end(), type.begin(), type.end());
    png.insert(png.end(), body.begin(), body.end());
    put32(std::uint32_t(crc32(0, png.data() + type_at, uInt(png.size() - type_at))));
}

struct PngParts {
    std::uint32_t width = 1;
    std::uint32_t height = 1;
    std::uint8_t depth = 8;
    std::uint8_t colour_type = 0;
    std::uint8_t interlace = 0;
    Bytes palette {};
    Bytes transparency {};
};

/// A PNG of the given header whose pixel data is `filtered` (each row's filter byte included), zlib-wrapped.
inline Bytes make_png(PngParts const& parts, Bytes const& filtered)
{
    Bytes png { 0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A };
    // Bytes 10 and 11, the compression and filter methods, stay 0, the one value PNG defines for
    // them.
    Bytes header(13, 0);
    for (int i = 0; i < 4; ++i) {
        // Big-endian: a width of 300 becomes 0, 0, 1, 44.
        header[std::size_t(i)] = std::uint8_t(parts.width >> (24 - 8 * i));
        header[std::size_t(4 + i)] = std::uint8_t(parts.height >> (24 - 8 * i));
    }
    header[8] = parts.depth;
    header[9] = parts.colour_type;
    header[12] = parts.interlace;
    add_png_chunk(png, "IHDR", header);
    // PNG wants the palette before the transparency, and both before the pixel data.
    if (!parts.palette.empty())
        add_png_chunk(png, "PLTE", parts.palette);
    if (!parts.transparency.empty())
        add_png_chunk(png, "tRNS", parts.transparency);
    // Starts as the worst-case room; compress then overwrites it with the length really used, to
    // which the buffer is cut.
    uLongf size = compressBound(uLong(filtered.size()));
    Bytes compressed(size);
    compress(compressed.data(), &size, filtered.data(), uLong(filtered.size()));
    compressed.resize(size);
    add_png_chunk(png, "IDAT", compressed);
    add_png_chunk(png, "IEND", {});
    return png;
}

}
