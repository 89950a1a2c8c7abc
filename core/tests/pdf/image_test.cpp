/*
 * Checks how pictures made from raw pixels or JPEG bytes are accepted, refused and written into a
 * document. The factories return either an image or a sentence, and the first tests compare that
 * sentence or the image's properties directly. The last test draws pictures on two pages,
 * serialises the document and reads it back through PdfInspector, so it judges the finished file
 * and not the writer's inner state.
 */
#include "pdf/pdf_inspector.h"
#include "support/fixed_environment.h"

#include <quillane/pdf/document.h>
#include <quillane/pdf/messages.h>

#include <gtest/gtest.h>

namespace quillane::pdf {
namespace {

using testing::PdfInspector;

// The smallest JPEG header the writer reads: start of image, a JFIF segment, a frame header, the end.
Bytes jpeg_header(std::uint8_t frame_marker, std::uint8_t precision, std::uint8_t components)
{
    Bytes jpeg { 0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0 };
    // The segment length counts its own two bytes, precision, height, width and the component
    // count, which makes 8, then 3 bytes for each component: 17 for three components, 11 for one.
    std::uint8_t const length = std::uint8_t(8 + 3 * components);
    // Height comes before width in a frame header, so 0x0020 and 0x0030 describe a picture 48 wide
    // and 32 high.
    Bytes const frame { 0xFF, frame_marker, 0x00, length, precision, 0x00, 0x20, 0x00, 0x30, components };
    jpeg.insert(jpeg.end(), frame.begin(), frame.end());
    for (std::uint8_t i = 1; i <= components; ++i)
        jpeg.insert(jpeg.end(), { i, 0x11, 0x00 });
    jpeg.insert(jpeg.end(), { 0xFF, 0xD9 });
    return jpeg;
}

// An accepted picture yields "no error", so a case that should have been refused fails as a plain
// text mismatch instead of throwing on the wrong alternative.
std::string error_of(std::variant<Image, std::string> const& result)
{
    return std::holds_alternative<std::string>(result) ? std::get<std::string>(result) : "no error";
}

TEST(ImageTest, pictures_that_cannot_be_placed_are_refused_with_a_sentence)
{
    // One byte short of the 12 that 2 by 2 RGB pixels need.
    std::uint8_t const eleven[11] = {};
    EXPECT_EQ(error_of(Image::from_pixels(2, 2, PixelFormat::Rgb, eleven)), "The picture's pixels do not make an image of 2 by 2.");
    EXPECT_EQ(error_of(Image::from_pixels(0, 1, PixelFormat::Grey, {})), "The picture's pixels do not make an image of 0 by 1.");
    // The product of -1 and -11 is 11, exactly the buffer's length, so this is refused only if the
    // signs are checked and not just the product.
    EXPECT_EQ(error_of(Image::from_pixels(-1, -11, PixelFormat::Grey, eleven)), "The picture's pixels do not make an image of -1 by -11.");

    std::string const not_jpeg = "GIF89a....";
    Bytes truncated = jpeg_header(0xC0, 8, 3);
    // The first two segments take 20 bytes, so 24 keeps the frame marker and its length field but
    // nothing of the 17 bytes that length promises.
    truncated.resize(24);
    struct Case {
        char const* name;
        Bytes bytes;
        char const* error;
    };
    Case const cases[] = {
        { "not a JPEG", Bytes(not_jpeg.begin(), not_jpeg.end()), messages::jpeg_unreadable },
        { "empty", {}, messages::jpeg_unreadable },
        { "cut inside a segment", truncated, messages::jpeg_unreadable },
        { "no frame header", { 0xFF, 0xD8, 0xFF, 0xD9 }, messages::jpeg_unreadable },
        { "CMYK", jpeg_header(0xC0, 8, 4), messages::jpeg_unsupported },
        { "12-bit", jpeg_header(0xC1, 12, 3), messages::jpeg_unsupported },
        { "lossless", jpeg_header(0xC3, 8, 3), messages::jpeg_unsupported },
        { "arithmetic coding", jpeg_header(0xC9, 8, 3), messages::jpeg_unsupported },
    };
    for (auto const& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(error_of(Image::from_jpeg(row.bytes)), row.error);
    }
}

TEST(ImageTest, jpeg_size_and_colour_come_from_the_frame_header)
{
    // Baseline, extended sequential and progressive frames share one header layout, so all three
    // must give the same size and colour.
    for (std::uint8_t marker : { 0xC0, 0xC1, 0xC2 }) {
        auto const image = std::get<Image>(Image::from_jpeg(jpeg_header(marker, 8, 3)));
        EXPECT_EQ(image.width(), 48);
        EXPECT_EQ(image.height(), 32);
        EXPECT_EQ(image.format(), PixelFormat::Rgb);
        EXPECT_TRUE(image.is_jpeg());
    }
    EXPECT_EQ(std::get<Image>(Image::from_jpeg(jpeg_header(0xC0, 8, 1))).format(), PixelFormat::Grey);
}

TEST(ImageTest, pictures_are_written_once_and_only_when_drawn)
{
    quillane::testing::FixedEnvironment environment;
    Document document;
    std::uint8_t const pixels[] = { 255, 0, 0, 0, 0, 255 };
    ImageId const logo = document.add_image(std::get<Image>(Image::from_pixels(2, 1, PixelFormat::Rgb, pixels)));
    // It still uses up a number, which is why the photo added next is /Im3 and not /Im2.
    document.add_image(std::get<Image>(Image::from_pixels(1, 1, PixelFormat::Grey, std::span(pixels, 1)))); // never drawn
    Bytes const jpeg = jpeg_header(0xC0, 8, 1);
    ImageId const photo = document.add_image(std::get<Image>(Image::from_jpeg(jpeg)));
    Page& first = document.add_page();
    // Leaves a half-transparent graphics state behind, which the first picture must reset before
    // it is drawn.
    first.draw_text("faded", { 10, 10 }, { .opacity = 0.5 });
    first.draw_image(logo, { 72, 72, 144, 72 });
    first.draw_image(photo, { 300, 72, 48, 32 });
    document.add_page().draw_image(logo, { 0, 0, 20, 10 });

    PdfInspector const pdf(document.to_bytes(environment));
    ASSERT_EQ(pdf.problems(), std::vector<std::string> {});
    auto const pages = pdf.pages();
    // Pictures are drawn fully opaque whatever text came before.
    EXPECT_NE(pdf.content(*pages[0]).find("/GS0 gs\nq 144 0 0 72 72 72 cm /Im1 Do Q\nq 48 0 0 32 300 72 cm /Im3 Do Q\n"),
        std::string::npos);
    EXPECT_EQ(pdf.content(*pages[1]), "q 20 0 0 10 0 0 cm /Im1 Do Q\n");
    EXPECT_EQ(pages[1]->dictionary.find("/Im3"), std::string::npos);

    auto const& logo_object = pdf.referenced(pages[0]->dictionary, "/Im1");
    // Comparing addresses shows that both pages refer to one object. Two failed lookups would also
    // share an address, and the dictionary check that follows rules that out.
    EXPECT_EQ(&logo_object, &pdf.referenced(pages[1]->dictionary, "/Im1"));
    EXPECT_NE(logo_object.dictionary.find("/Subtype /Image /Width 2 /Height 1 /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode"),
        std::string::npos);
    EXPECT_EQ(logo_object.stream, std::string(reinterpret_cast<char const*>(pixels), 6));

    auto const& photo_object = pdf.referenced(pages[0]->dictionary, "/Im3");
    EXPECT_NE(photo_object.dictionary.find("/Width 48 /Height 32 /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /DCTDecode"),
        std::string::npos);
    // The inspector inflates only FlateDecode streams, so this compares the stored bytes: the JPEG
    // must go in unchanged.
    EXPECT_EQ(photo_object.stream, std::string(jpeg.begin(), jpeg.end()));

    int image_objects = 0;
    // The comparison adds 0 or 1 per object; three pictures were added, and the undrawn one must
    // not be counted.
    for (auto const& [number, object] : pdf.objects())
        image_objects += object.dictionary.find("/Subtype /Image") != std::string::npos;
    EXPECT_EQ(image_objects, 2);
}

}
}
