#pragma once

#include <quillane/environment.h>

#include <cstdint>
#include <span>
#include <string>
#include <variant>

namespace quillane::pdf {

enum class PixelFormat : std::uint8_t {
    Grey, ///< One byte a pixel.
    Rgb, ///< Three bytes a pixel: red, green, blue.
};

/// The largest picture a PNG may declare before it is decoded: larger ones would take gigabytes.
inline constexpr std::uint64_t max_png_pixels = 40'000'000;

/// A picture to place on pages: 8-bit pixels (with their opacity, when any pixel is see-through),
/// stored compressed, or a JPEG file passed through as it is.
class Image {
public:
    /// Pixels row by row from the top-left, or a sentence when the bytes do not match the size.
    static std::variant<Image, std::string> from_pixels(int width, int height, PixelFormat format,
        std::span<const std::uint8_t> pixels);

    /// A baseline or progressive JPEG (greyscale or colour), or a sentence when it cannot be placed.
    static std::variant<Image, std::string> from_jpeg(std::span<const std::uint8_t> jpeg);

    /// A PNG of any colour type, bit depth and interlace, decoded to 8-bit pixels; its transparency
    /// becomes a soft mask. A damaged, truncated or oversized file gives a sentence instead.
    static std::variant<Image, std::string> from_png(std::span<const std::uint8_t> png, Environment&);

    int width() const { return m_width; }
    int height() const { return m_height; }
    PixelFormat format() const { return m_format; }
    bool is_jpeg() const { return m_jpeg; }
    /// The JPEG file, or the raw pixels.
    Bytes const& data() const { return m_data; }
    /// One opacity byte a pixel (0 see-through, 255 opaque), or empty when the picture is opaque.
    Bytes const& alpha() const { return m_alpha; }

private:
    Image(int width, int height, PixelFormat format, bool jpeg, Bytes data, Bytes alpha = {})
        : m_width(width)
        , m_height(height)
        , m_format(format)
        , m_jpeg(jpeg)
        , m_data(std::move(data))
        , m_alpha(std::move(alpha))
    {
    }

    int m_width;
    int m_height;
    PixelFormat m_format;
    bool m_jpeg;
    Bytes m_data;
    Bytes m_alpha;
};

}
