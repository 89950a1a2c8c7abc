/*
 * Reads the width and height of a PNG, JPEG or WebP picture from its header bytes, without
 * decoding the image. picture_size tries the three formats in turn, and a reader that does not
 * find its signature gives nothing, so the next one gets its chance. check_picture builds on that
 * and answers either a usable size or a message.
 */
#include <quillane/production/messages.h>
#include <quillane/production/picture_size.h>

#include <algorithm>

namespace quillane::production {

namespace {

using Bytes = std::span<const std::uint8_t>;

// The caller must have checked that the bytes are there, and count may be at most 4 to fit the
// result. The bytes 01 2C give 300.
std::uint32_t big_endian(Bytes bytes, std::size_t at, std::size_t count)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i)
        value = (value << 8) | bytes[at + i];
    return value;
}

std::uint32_t little_endian(Bytes bytes, std::size_t at, std::size_t count)
{
    std::uint32_t value = 0;
    // Starts at the last byte, the highest one, so 2C 01 gives 300. Testing before the decrement
    // ends the loop at zero without wrapping.
    for (std::size_t i = count; i-- > 0;)
        value = (value << 8) | bytes[at + i];
    return value;
}

bool starts_with(Bytes bytes, std::size_t at, std::string_view text)
{
    // The length is tested first, so data that is too short gives false and is not read past its
    // end.
    return bytes.size() >= at + text.size() && std::equal(text.begin(), text.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
               [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

std::optional<PictureSize> png_size(Bytes bytes)
{
    // The signature, then the IHDR chunk: length, "IHDR", width, height.
    if (bytes.size() < 24 || !starts_with(bytes, 0, "\x89PNG\r\n\x1a\n") || !starts_with(bytes, 12, "IHDR"))
        return std::nullopt;
    return PictureSize { big_endian(bytes, 16, 4), big_endian(bytes, 20, 4) };
}

std::optional<PictureSize> jpeg_size(Bytes bytes)
{
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8)
        return std::nullopt;
    std::size_t at = 2;
    // Segments one after another; each start-of-frame marker holds the size. Every step moves on.
    while (at + 4 <= bytes.size()) {
        if (bytes[at] != 0xFF)
            return std::nullopt;
        std::uint8_t marker = bytes[at + 1];
        // A marker may be preceded by extra FF bytes, which are skipped one at a time.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        // These markers stand alone, with no length after them.
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        std::size_t length = big_endian(bytes, at + 2, 2);
        // The length counts its own two bytes, so a smaller value cannot be right.
        if (length < 2)
            return std::nullopt;
        // C4, C8 and CC lie in the same range but do not start a frame.
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > bytes.size())
                return std::nullopt;
            // Marker, length and one precision byte take up five bytes, then the height comes
            // before the width.
            return PictureSize { big_endian(bytes, at + 7, 2), big_endian(bytes, at + 5, 2) };
        }
        // Adds the two marker bytes to the length: from 2, a length of 16 leads to 20.
        at += 2 + length;
    }
    return std::nullopt;
}

std::optional<PictureSize> webp_size(Bytes bytes)
{
    // The 30 bytes cover the furthest reads below, 27 + 3 and 28 + 2.
    if (!starts_with(bytes, 0, "RIFF") || !starts_with(bytes, 8, "WEBP") || bytes.size() < 30)
        return std::nullopt;
    if (starts_with(bytes, 12, "VP8X"))
        return PictureSize { little_endian(bytes, 24, 3) + 1, little_endian(bytes, 27, 3) + 1 };
    if (starts_with(bytes, 12, "VP8L")) {
        std::uint32_t bits = little_endian(bytes, 21, 4);
        // Two 14-bit fields, also stored less one: 639 in the low bits means a width of 640.
        return PictureSize { (bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1 };
    }
    if (starts_with(bytes, 12, "VP8 "))
        return PictureSize { little_endian(bytes, 26, 2) & 0x3FFF, little_endian(bytes, 28, 2) & 0x3FFF };
    return std::nullopt;
}

}

std::optional<PictureSize> picture_size(Bytes bytes)
{
    if (auto size = png_size(bytes))
        return size;
    if (auto size = jpeg_size(bytes))
        return size;
    return webp_size(bytes);
}

std::variant<PictureSize, std::string> check_picture(Bytes bytes)
{
    auto size = picture_size(bytes);
    if (!size || size->width == 0 || size->height == 0)
        return std::string(messages::picture_unreadable);
    // Multiplied in 64 bits, since 70000 by 70000 is 4900000000, more than 32 bits can hold.
    if (std::uint64_t { size->width } * size->height > max_picture_pixels)
        return std::string(messages::picture_too_large);
    return *size;
}

}
