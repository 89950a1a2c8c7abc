#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>

// A picture's size in pixels read from its header, before anything decodes it: a small file can
// declare 30,000 by 30,000 pixels, which would take gigabytes once decoded.
namespace quillane::production {

inline constexpr std::uint64_t max_picture_pixels = 50'000'000;

struct PictureSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;

    bool operator==(PictureSize const&) const = default;
};

/// The size a PNG, JPEG or WebP file declares; nothing for anything else or a damaged header.
std::optional<PictureSize> picture_size(std::span<const std::uint8_t> bytes);

/// The size when the picture may be decoded, or the sentence that refuses it (unreadable, or more
/// than 50 megapixels).
std::variant<PictureSize, std::string> check_picture(std::span<const std::uint8_t> bytes);

}
