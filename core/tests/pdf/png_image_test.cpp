/*
 * Feeds small PNG files, built by make_png from header fields and raw filtered rows, to the
 * decoder and compares the resulting pixels and alpha with values worked out by hand. Further
 * tests cover files that must be refused and a sweep of damaged files, where a refusal or a
 * picture is fine but an accepted picture must still give a well-formed PDF. The last test follows
 * transparency into the written file. In the row data, the first byte of each row is its filter
 * type and not a sample.
 */
#include "pdf/pdf_inspector.h"
#include "support/fixed_environment.h"
#include "support/png_maker.h"

#include <quillane/pdf/document.h>
#include <quillane/pdf/messages.h>

#include <gtest/gtest.h>

namespace quillane::pdf {
namespace {

using quillane::testing::make_png;
using testing::PdfInspector;
using quillane::testing::PngParts;

std::string error_of(std::variant<Image, std::string> const& result)
{
    return std::holds_alternative<std::string>(result) ? std::get<std::string>(result) : "no error";
}

struct Decoded {
    PixelFormat format;
    Bytes pixels;
    Bytes alpha;
};

// A refusal is recorded as a test failure and an empty result returned, so the caller's
// comparisons still run and the sentence shows up in the log.
Decoded decode(Bytes const& png)
{
    quillane::testing::FixedEnvironment environment;
    auto result = Image::from_png(png, environment);
    if (auto* sentence = std::get_if<std::string>(&result)) {
        ADD_FAILURE() << *sentence;
        return {};
    }
    auto const& image = std::get<Image>(result);
    return { image.format(), image.data(), image.alpha() };
}

TEST(PngImageTest, colour_types_depths_and_interlace_become_eight_bit_pixels)
{
    // 2 by 2 RGBA, one pixel see-through, rows filtered Sub and Up.
    Bytes const rgba { 1, 10, 20, 30, 255, 5, 5, 5, 1, //
        2, 1, 1, 1, 0, 0, 0, 0, 0 };
    // Sub adds the pixel to the left: 10 + 5 = 15, and alpha 255 + 1 wraps to 0. Up adds the row
    // above: 10 + 1 = 11, while the second pixel adds zeros and repeats 15, 25, 35, 0.
    Decoded const colour = decode(make_png({ .width = 2, .height = 2, .colour_type = 6 }, rgba));
    EXPECT_EQ(colour.format, PixelFormat::Rgb);
    EXPECT_EQ(colour.pixels, (Bytes { 10, 20, 30, 15, 25, 35, 11, 21, 31, 15, 25, 35 }));
    EXPECT_EQ(colour.alpha, (Bytes { 255, 0, 255, 0 }));

    // 1-bit grey: 1, 0, 1 packed into one byte.
    Decoded const bits = decode(make_png({ .width = 3, .height = 1, .depth = 1, .colour_type = 0 }, { 0, 0b1010'0000 }));
    EXPECT_EQ(bits.format, PixelFormat::Grey);
    // One-bit samples are stretched to the full range, so 1 becomes 255.
    EXPECT_EQ(bits.pixels, (Bytes { 255, 0, 255 }));
    EXPECT_TRUE(bits.alpha.empty());

    // A 2-bit palette of three colours, the second half see-through.
    Decoded const palette = decode(make_png({ .width = 2, .height = 1, .depth = 2, .colour_type = 3,
                                                .palette = { 255, 0, 0, 0, 255, 0, 0, 0, 255 }, .transparency = { 255, 128 } },
        { 0, 0b1001'0000 }));
    // The byte 0b1001'0000 holds index 2, then index 1: blue, then green.
    EXPECT_EQ(palette.pixels, (Bytes { 0, 0, 255, 0, 255, 0 }));
    // The transparency list has two entries, so index 2 lies past its end and counts as opaque,
    // while index 1 gets 128.
    EXPECT_EQ(palette.alpha, (Bytes { 255, 128 }));

    // 16-bit RGB keeps the high byte; a colour key makes its colour see-through.
    Decoded const deep = decode(make_png({ .width = 2, .height = 1, .depth = 16, .colour_type = 2,
                                             .transparency = { 0x12, 0x34, 0, 0, 0, 0 } },
        { 0, 0x12, 0x34, 0, 0, 0, 0, 0xAB, 0xCD, 0xFF, 0xFF, 0x80, 0 }));
    EXPECT_EQ(deep.pixels, (Bytes { 0x12, 0, 0, 0xAB, 0xFF, 0x80 }));
    // The key equals the first pixel's full 16-bit samples 0x1234, 0, 0, so that pixel becomes 0
    // and the other stays 255.
    EXPECT_EQ(deep.alpha, (Bytes { 0, 255 }));

    // Adam7 on 2 by 2: pass 1 holds (0,0), pass 6 (1,0), pass 7 the second row; Paeth on the last.
    Decoded const interlaced = decode(make_png({ .width = 2, .height = 2, .colour_type = 4, .interlace = 1 },
        { 0, 10, 255, 0, 20, 255, 4, 30, 255, 10, 0 }));
    // In the last row Paeth predicts from the left neighbour, as the pass has no row above: 30 +
    // 10 = 40, and alpha 255 + 0 = 255.
    EXPECT_EQ(interlaced.pixels, (Bytes { 10, 20, 30, 40 }));
    // The file has an alpha channel, but every value in it is 255, so no alpha is kept.
    EXPECT_TRUE(interlaced.alpha.empty());
}

TEST(PngImageTest, damaged_or_lying_files_are_refused_with_a_sentence)
{
    quillane::testing::FixedEnvironment environment;
    // Two rows of a filter byte and two samples each, which fit 2 by 2 pixels at one byte a pixel;
    // most cases below pair them with a header they do not fit.
    Bytes const rows { 0, 1, 2, 0, 3, 4 };
    struct Case {
        char const* name;
        Bytes png;
        char const* error;
    };
    Bytes bad_zlib = make_png({ .width = 2, .height = 2 }, rows);
    // 8 bytes of signature, 25 of header chunk (length, type, 13 data bytes, checksum) and 8 for
    // the next chunk's length and type lead to the first byte of compressed data.
    bad_zlib[8 + 25 + 8] = 0x79; // the zlib header's method and window
    // The 100,000 by 100,000 case also has far too few rows, yet it must report the size, so the
    // size limit has to win over the check of the data's length.
    Case const cases[] = {
        { "not a PNG", { 'G', 'I', 'F', '8', '9', 'a' }, messages::png_unreadable },
        { "larger than its pixels", make_png({ .width = 200, .height = 2 }, rows), messages::png_unreadable },
        { "smaller than its pixels", make_png({ .width = 1, .height = 1 }, rows), messages::png_unreadable },
        { "colour type 5", make_png({ .width = 2, .height = 2, .colour_type = 5 }, rows), messages::png_unreadable },
        { "3-bit grey", make_png({ .width = 2, .height = 2, .depth = 3 }, rows), messages::png_unreadable },
        { "palette without PLTE", make_png({ .width = 2, .height = 2, .colour_type = 3 }, rows), messages::png_unreadable },
        { "index past the palette", make_png({ .width = 2, .height = 2, .colour_type = 3, .palette = { 1, 2, 3 } }, rows),
            messages::png_unreadable },
        { "filter type 5", make_png({ .width = 2, .height = 2 }, { 5, 1, 2, 0, 3, 4 }), messages::png_unreadable },
        { "zero width", make_png({ .width = 0, .height = 2 }, rows), messages::png_unreadable },
        { "bad zlib header", bad_zlib, messages::png_unreadable },
        { "100,000 by 100,000", make_png({ .width = 100'000, .height = 100'000 }, rows), messages::png_too_large },
    };
    for (auto const& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(error_of(Image::from_png(row.png, environment)), row.error);
    }
}

// Every prefix and every single flipped byte of a small picture: a sentence or a picture, and a
// picture always makes a PDF that reads back clean.
TEST(PngImageTest, truncated_and_flipped_files_never_crash_the_writer)
{
    quillane::testing::FixedEnvironment environment;
    Bytes const good = make_png({ .width = 3, .height = 2, .depth = 8, .colour_type = 6 },
        { 1, 9, 8, 7, 6, 1, 1, 1, 1, 2, 2, 2, 2, 4, 0, 0, 0, 0, 1, 1, 1, 1, 3, 3, 3, 3 });
    std::vector<Bytes> shapes;
    for (std::size_t length = 0; length < good.size(); ++length)
        shapes.emplace_back(good.begin(), good.begin() + std::ptrdiff_t(length));
    // Starts after the 8-byte signature. The three masks flip the lowest bit, the highest bit and
    // the whole byte.
    for (std::size_t at = 8; at < good.size(); ++at)
        for (std::uint8_t flip : { 0x01, 0x80, 0xFF }) {
            Bytes damaged = good;
            damaged[at] ^= flip;
            shapes.push_back(std::move(damaged));
        }
    int placed = 0;
    // The shape number in a failure tells which file it was: below good.size() it is a prefix of
    // that length, and above that the damaged byte is 8 + (i - good.size()) / 3. Shape good.size()
    // + 4 is byte 9 flipped with 0x80.
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        auto result = Image::from_png(shapes[i], environment);
        if (!std::holds_alternative<Image>(result))
            continue;
        ++placed;
        Document document;
        document.add_page().draw_image(document.add_image(std::move(std::get<Image>(result))), { 10, 10, 30, 20 });
        PdfInspector const pdf(document.to_bytes(environment));
        ASSERT_EQ(pdf.problems(), std::vector<std::string> {}) << "shape " << i;
    }
    // Without this the test would pass even if every shape were refused and no PDF were ever
    // checked.
    EXPECT_GT(placed, 0);
}

TEST(PngImageTest, see_through_pixels_are_written_as_a_soft_mask)
{
    quillane::testing::FixedEnvironment environment;
    Document document;
    // After the filter byte come grey and alpha pairs: 50 fully see-through, then 60 opaque.
    auto image = std::get<Image>(Image::from_png(make_png({ .width = 2, .height = 1, .colour_type = 4 }, { 0, 50, 0, 60, 255 }),
        environment));
    document.add_page().draw_image(document.add_image(std::move(image)), { 0, 0, 20, 10 });
    PdfInspector const pdf(document.to_bytes(environment));
    ASSERT_EQ(pdf.problems(), std::vector<std::string> {});
    auto const& picture = pdf.referenced(pdf.pages()[0]->dictionary, "/Im1");
    EXPECT_NE(picture.dictionary.find("/ColorSpace /DeviceGray /BitsPerComponent 8 /SMask"), std::string::npos);
    // 0x32 and 0x3C are 50 and 60: the colour of the see-through pixel is kept, and only the mask
    // hides it.
    EXPECT_EQ(picture.stream, std::string("\x32\x3C", 2));
    auto const& mask = pdf.referenced(picture.dictionary, "/SMask");
    EXPECT_NE(mask.dictionary.find("/Width 2 /Height 1 /ColorSpace /DeviceGray"), std::string::npos);
    // The length must be given, because the text begins with a zero byte and would otherwise be
    // read as empty.
    EXPECT_EQ(mask.stream, std::string("\x00\xFF", 2));
}

}
}
