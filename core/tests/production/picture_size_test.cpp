/*
 * Checks that picture dimensions are read from header bytes alone, and that oversized pictures are
 * refused with a message. The inputs are built by hand with no pixel data, so a reader that tried
 * to decode them would fail.
 */
#include <quillane/production/picture_size.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillane::production {
namespace {

std::vector<std::uint8_t> bytes(std::string const& text)
{
    return { text.begin(), text.end() };
}

std::string be32(std::uint32_t v)
{
    return { static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v) };
}

std::string png(std::uint32_t width, std::uint32_t height)
{
    // The explicit lengths keep the zero bytes, at which a plain literal would end.
    return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IHDR" + be32(width) + be32(height) + std::string("\x08\x02\0\0\0", 5);
}

TEST(PictureSizeTest, reads_the_declared_size_before_decoding)
{
    EXPECT_EQ(picture_size(bytes(png(640, 480))), (PictureSize { 640, 480 }));
    // A JPEG: start of image, an APP0 segment, then a baseline frame of 300 by 200.
    std::string jpeg = std::string("\xFF\xD8\xFF\xE0\x00\x04\x00\x00\xFF\xC0\x00\x11\x08\x00\xC8\x01\x2C\x03", 18);
    EXPECT_EQ(picture_size(bytes(jpeg)), (PictureSize { 300, 200 }));
    // WebP stores the canvas as size minus one in three bytes, low byte first: 1F 03 00 is 799, so
    // 800 wide.
    std::string webp = "RIFF" + std::string(4, '\0') + "WEBPVP8X" + std::string(8, '\0') + std::string("\x1F\x03\x00\x57\x02\x00", 6) + std::string(4, '\0');
    EXPECT_EQ(picture_size(bytes(webp)), (PictureSize { 800, 600 }));
    EXPECT_FALSE(picture_size(bytes("GIF89a")));
    // A segment length of zero can't cover even its own two bytes.
    EXPECT_FALSE(picture_size(bytes(std::string("\xFF\xD8\xFF\xE0\x00\x00", 6))));
}

TEST(PictureSizeTest, refuses_more_than_fifty_megapixels)
{
    EXPECT_EQ(std::get<std::string>(check_picture(bytes(png(30'000, 30'000)))), "That picture is too large: it has more than 50 megapixels.");
    // Exactly 50 million pixels passes, so the limit is inclusive.
    EXPECT_EQ(std::get<PictureSize>(check_picture(bytes(png(10'000, 5'000)))), (PictureSize { 10'000, 5'000 }));
    EXPECT_EQ(std::get<std::string>(check_picture(bytes("not a picture"))), "That file isn't a picture Quillane can read (PNG, JPEG or WebP).");
}

}
}
