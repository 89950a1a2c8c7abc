/*
 * Checks raw pixels and JPEG files before either can become an Image. Both paths return an Image
 * holding its own copy of the bytes, or a message string. Pixels are judged by their length alone;
 * a JPEG stays compressed, and its headers are read just far enough to learn size and colour.
 */
#include <quillane/pdf/image.h>
#include <quillane/pdf/messages.h>

namespace quillane::pdf {

std::variant<Image, std::string> Image::from_pixels(int width, int height, PixelFormat format,
    std::span<const std::uint8_t> pixels)
{
    std::uint64_t const per_pixel = format == PixelFormat::Rgb ? 3 : 1;
    // The product is taken in 64 bits, where two positive 32-bit ints times 3 cannot overflow. A 2
    // by 2 Rgb image needs exactly 12 bytes.
    if (width <= 0 || height <= 0 || std::uint64_t(width) * std::uint64_t(height) * per_pixel != pixels.size())
        return messages::image_size_wrong(width, height);
    return Image(width, height, format, false, Bytes(pixels.begin(), pixels.end()));
}

std::variant<Image, std::string> Image::from_jpeg(std::span<const std::uint8_t> jpeg)
{
    if (jpeg.size() < 4 || jpeg[0] != 0xFF || jpeg[1] != 0xD8)
        return std::string(messages::jpeg_unreadable);
    // Walk the marker segments to the frame header, which holds the size and the number of components.
    std::size_t at = 2;
    while (at + 4 <= jpeg.size()) {
        if (jpeg[at] != 0xFF)
            return std::string(messages::jpeg_unreadable);
        std::uint8_t const marker = jpeg[at + 1];
        if (marker == 0xFF) {
            ++at; // fill byte
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA)
            break; // the image data or its end came before any frame header
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2; // markers without a length
            continue;
        }
        // The length counts its own two bytes but not the marker, so the next segment starts at at
        // + 2 + length.
        std::size_t const length = std::size_t(jpeg[at + 2]) << 8 | jpeg[at + 3];
        if (length < 2 || at + 2 + length > jpeg.size())
            return std::string(messages::jpeg_unreadable);
        // 0xC4, 0xC8 and 0xCC lie in the range of the frame markers but do not start a frame.
        bool const frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Huffman-coded baseline, extended and progressive frames are what every PDF reader decodes.
            if (marker > 0xC2 || length < 8)
                return std::string(messages::jpeg_unsupported);
            // The length of at least 8 checked above keeps the last byte read, at + 9, inside the
            // segment.
            std::uint8_t const precision = jpeg[at + 4];
            int const height = jpeg[at + 5] << 8 | jpeg[at + 6];
            int const width = jpeg[at + 7] << 8 | jpeg[at + 8];
            std::uint8_t const components = jpeg[at + 9];
            if (precision != 8 || (components != 1 && components != 3))
                return std::string(messages::jpeg_unsupported);
            if (width == 0 || height == 0)
                return std::string(messages::jpeg_unreadable);
            return Image(width, height, components == 3 ? PixelFormat::Rgb : PixelFormat::Grey, true,
                Bytes(jpeg.begin(), jpeg.end()));
        }
        at += 2 + length;
    }
    return std::string(messages::jpeg_unreadable);
}

}
