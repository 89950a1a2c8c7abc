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

/// A picture to place on pages: 8-bit pixels, stored compressed, or a JPEG file passed through as it is.
class Image {
public:
    /// Pixels row by row from the top-left, or a sentence when the bytes do not match the size.
    static std::variant<Image, std::string> from_pixels(int width, int height, PixelFormat format,
        std::span<const std::uint8_t> pixels);

    /// A baseline or progressive JPEG (greyscale or colour), or a sentence when it cannot be placed.
    static std::variant<Image, std::string> from_jpeg(std::span<const std::uint8_t> jpeg);

    int width() const { return m_width; }
    int height() const { return m_height; }
    PixelFormat format() const { return m_format; }
    bool is_jpeg() const { return m_jpeg; }
    /// The JPEG file, or the raw pixels.
    Bytes const& data() const { return m_data; }

private:
    Image(int width, int height, PixelFormat format, bool jpeg, Bytes data)
        : m_width(width)
        , m_height(height)
        , m_format(format)
        , m_jpeg(jpeg)
        , m_data(std::move(data))
    {
    }

    int m_width;
    int m_height;
    PixelFormat m_format;
    bool m_jpeg;
    Bytes m_data;
};

}
