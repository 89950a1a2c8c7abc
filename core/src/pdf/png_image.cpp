/*
 * Decodes a PNG into 8-bit grey or RGB samples plus an optional alpha plane. The chunks are walked
 * first, collecting header, palette, transparency and the joined pixel data. The header then fixes
 * the inflated size, the data is inflated, and each interlace pass has its row filters undone
 * before its pixels are placed in the output. A picture without interlace goes through the same
 * loop as a single pass. Failures return a message string in place of the image.
 */
#include <quillane/pdf/image.h>
#include <quillane/pdf/messages.h>

#include <array>
#include <cstring>

// PNG pictures come from project files and co-writers, so every length, size and colour type is
// checked before anything is allocated, and the pixel data is inflated to exactly the size the
// header promises: a file that lies about its size is refused, never read past.
namespace quillane::pdf {

namespace {

using Sentence = std::string;

// The caller must make sure that four bytes exist from at onward, since nothing is checked here.
std::uint32_t big_endian(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 | std::uint32_t(bytes[at + 2]) << 8
        | std::uint32_t(bytes[at + 3]);
}

// The fields of the IHDR chunk that decoding needs. The size calculations below rely on a colour
// type and depth that valid_depth has accepted.
struct Header {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int depth = 0;
    int colour_type = 0;
    bool interlaced = false;

    int channels() const
    {
        switch (colour_type) {
        case 2: return 3;
        case 4: return 2;
        case 6: return 4;
        // Grey and palette pictures have one sample per pixel; a palette sample is an index, not a
        // colour.
        default: return 1;
        }
    }
    std::size_t bits_per_pixel() const { return std::size_t(channels()) * std::size_t(depth); }
    // Rows are padded to whole bytes: 10 pixels of 1 bit take (10 + 7) / 8 = 2 bytes.
    std::size_t row_bytes(std::uint32_t pixels) const { return (std::size_t(pixels) * bits_per_pixel() + 7) / 8; }
};

// Accepts just the pairs of colour type and depth that PNG defines. Depths under 8 occur only with
// one sample per pixel, and a palette index never exceeds 8 bits.
bool valid_depth(int colour_type, int depth)
{
    switch (colour_type) {
    case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6: return depth == 8 || depth == 16;
    default: return false;
    }
}

// A pass of the interlace: where its pixels sit in the whole picture.
struct Pass {
    // The pass covers column x0 and each dx-th one after it, in row y0 and each dy-th one after
    // that.
    std::uint32_t x0, y0, dx, dy;
};

constexpr std::array<Pass, 7> adam7 { { { 0, 0, 8, 8 }, { 4, 0, 8, 8 }, { 0, 4, 4, 8 }, { 2, 0, 4, 4 }, { 0, 2, 2, 4 },
    { 1, 0, 2, 2 }, { 0, 1, 1, 2 } } };
// A picture that is not interlaced is one pass that starts at the corner and steps by one.
constexpr Pass whole { 0, 0, 1, 1 };

// Counts the pixels a pass has along one axis, rounding up. For size 10, start 4 and step 8 it is
// (10 - 4 + 7) / 8 = 1. The comparison comes first because the unsigned subtraction would wrap
// when the picture ends before the pass begins.
std::uint32_t pass_size(std::uint32_t size, std::uint32_t start, std::uint32_t step)
{
    return size > start ? (size - start + step - 1) / step : 0;
}

// Picks the neighbour closest to left + up - up_left. The order of the tests matters: ties go to
// left, then up, and the encoder made its choice the same way. For 10, 20 and 15, p is 15 and the
// distances are 5, 5 and 0, so up_left wins.
std::uint8_t paeth(int a, int b, int c)
{
    int p = a + b - c;
    int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc)
        return std::uint8_t(a);
    return std::uint8_t(pb <= pc ? b : c);
}

// Undoes the row filters in place; false for an unknown filter type.
bool unfilter(std::uint8_t* rows, std::size_t row_bytes, std::uint32_t height, std::size_t pixel_bytes)
{
    std::uint8_t const* previous = nullptr;
    for (std::uint32_t y = 0; y < height; ++y) {
        // Each row is stored behind one byte that names its filter, hence the stride of row_bytes
        // + 1.
        std::uint8_t* row = rows + std::size_t(y) * (row_bytes + 1);
        std::uint8_t const filter = row[0];
        std::uint8_t* line = row + 1;
        for (std::size_t i = 0; i < row_bytes; ++i) {
            // Filters work on bytes, not samples, and look back one whole pixel. Neighbours
            // outside the pass count as 0. Those to the left and above have already been restored,
            // so rows and bytes must be handled in ascending order.
            int const left = i >= pixel_bytes ? line[i - pixel_bytes] : 0;
            int const up = previous ? previous[i] : 0;
            int const up_left = previous && i >= pixel_bytes ? previous[i - pixel_bytes] : 0;
            switch (filter) {
            case 0: break;
            case 1: line[i] = std::uint8_t(line[i] + left); break;
            case 2: line[i] = std::uint8_t(line[i] + up); break;
            // The sum is made in int, so it keeps its ninth bit before it is halved; the addition
            // then wraps to a byte, as the format wants.
            case 3: line[i] = std::uint8_t(line[i] + ((left + up) >> 1)); break;
            case 4: line[i] = std::uint8_t(line[i] + paeth(left, up, up_left)); break;
            default: return false;
            }
        }
        previous = line;
    }
    return true;
}

// One sample of a row, scaled to 8 bits.
int sample(std::uint8_t const* line, std::size_t index, int depth)
{
    switch (depth) {
    // Samples are stored high byte first, so this keeps the upper 8 bits of 16.
    case 16: return line[index * 2];
    case 8: return line[index];
    default: {
        std::size_t const bit = index * std::size_t(depth);
        // Samples are packed from the high bits down. At depth 2, index 1 begins at bit 2, so the
        // shift is 8 - 2 - 2 = 4.
        int const value = (line[bit / 8] >> (8 - depth - int(bit % 8))) & ((1 << depth) - 1);
        // Stretches the range to 0 to 255: at depth 2 the values 0, 1, 2 and 3 give 0, 85, 170 and
        // 255.
        return value * 255 / ((1 << depth) - 1);
    }
    }
}

// The raw sample (for comparing with a transparent colour key, which is stored at the file's depth).
int raw_sample(std::uint8_t const* line, std::size_t index, int depth)
{
    if (depth == 16)
        return line[index * 2] << 8 | line[index * 2 + 1];
    if (depth == 8)
        return line[index];
    std::size_t const bit = index * std::size_t(depth);
    return (line[bit / 8] >> (8 - depth - int(bit % 8))) & ((1 << depth) - 1);
}

}

std::variant<Image, std::string> Image::from_png(std::span<const std::uint8_t> png, Environment& environment)
{
    static constexpr std::uint8_t signature[] { 0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A };
    // The least a PNG can start with is the 8-byte signature and a whole IHDR chunk of 4 + 4 + 13
    // + 4 = 25 bytes.
    if (png.size() < 8 + 25 || std::memcmp(png.data(), signature, 8) != 0)
        return Sentence(messages::png_unreadable);

    Header header;
    Bytes compressed;
    std::vector<std::array<std::uint8_t, 3>> palette;
    Bytes palette_alpha;
    std::optional<std::array<int, 3>> colour_key;
    bool seen_header = false;
    bool seen_end = false;
    std::size_t at = 8;
    while (at + 12 <= png.size()) {
        std::uint32_t const length = big_endian(png, at);
        // The loop condition guarantees 12 bytes from at, so this subtraction cannot wrap, whereas
        // adding length to at on the left could overflow a 32-bit size.
        if (length > png.size() - at - 12)
            return Sentence(messages::png_unreadable);
        std::string_view const type(reinterpret_cast<char const*>(png.data() + at + 4), 4);
        std::span<const std::uint8_t> const body = png.subspan(at + 8, length);
        // The 12 bytes around the body are its length, its type and its checksum. From here on at
        // points to the next chunk, so the branches below must use body.
        at += 12 + length;
        if (!seen_header && type != "IHDR")
            return Sentence(messages::png_unreadable);
        if (type == "IHDR") {
            if (seen_header || length != 13)
                return Sentence(messages::png_unreadable);
            seen_header = true;
            header.width = big_endian(body, 0);
            header.height = big_endian(body, 4);
            header.depth = body[8];
            header.colour_type = body[9];
            header.interlaced = body[12] == 1;
            if (header.width == 0 || header.height == 0 || header.width > 0x7FFFFFFF || header.height > 0x7FFFFFFF
                || !valid_depth(header.colour_type, header.depth) || body[10] != 0 || body[11] != 0 || body[12] > 1)
                return Sentence(messages::png_unreadable);
            // Multiplied in 64 bits, since two sizes near the 31-bit limit overflow 32. This test
            // stands before the pixel buffers are sized.
            if (std::uint64_t(header.width) * header.height > max_png_pixels)
                return Sentence(messages::png_too_large);
        } else if (type == "PLTE") {
            if (length % 3 != 0 || length / 3 > 256 || length == 0)
                return Sentence(messages::png_unreadable);
            palette.clear();
            for (std::size_t i = 0; i < length; i += 3)
                palette.push_back({ body[i], body[i + 1], body[i + 2] });
        } else if (type == "tRNS") {
            // What tRNS means depends on the colour type: alpha values for palette entries, or one
            // grey or RGB value that counts as transparent. With other types or lengths it is
            // ignored.
            if (header.colour_type == 3) {
                palette_alpha.assign(body.begin(), body.end());
            } else if (header.colour_type == 0 && length == 2) {
                int const grey = body[0] << 8 | body[1];
                colour_key = std::array<int, 3> { grey, grey, grey };
            } else if (header.colour_type == 2 && length == 6) {
                colour_key = std::array<int, 3> { body[0] << 8 | body[1], body[2] << 8 | body[3], body[4] << 8 | body[5] };
            }
        } else if (type == "IDAT") {
            // The pixel data is one zlib stream that may be split anywhere between IDAT chunks, so
            // the pieces are joined before it is read.
            compressed.insert(compressed.end(), body.begin(), body.end());
        } else if (type == "IEND") {
            seen_end = true;
            break;
        }
    }
    // A file cut short after its pixel data still shows; one cut inside it fails to inflate below.
    if (!seen_header || compressed.size() < 2 || (header.colour_type == 3 && palette.empty()))
        return Sentence(messages::png_unreadable);
    (void)seen_end;

    std::array<Pass, 7> passes {};
    std::size_t pass_count = 1;
    if (header.interlaced)
        passes = adam7, pass_count = 7;
    else
        passes[0] = whole;
    // Adds up rows with their filter bytes over the passes. Three rows of 10 pixels at 1 bit need
    // 3 * (2 + 1) = 9 bytes. Empty passes have no rows, and so no filter bytes either.
    std::uint64_t expected = 0;
    for (std::size_t p = 0; p < pass_count; ++p) {
        std::uint32_t const w = pass_size(header.width, passes[p].x0, passes[p].dx);
        std::uint32_t const h = pass_size(header.height, passes[p].y0, passes[p].dy);
        if (w && h)
            expected += std::uint64_t(h) * (header.row_bytes(w) + 1);
    }

    // The zlib wrapper: deflate, a window of at most 32 KiB, no preset dictionary.
    std::uint8_t const cmf = compressed[0], flg = compressed[1];
    if ((cmf & 0x0F) != 8 || (cmf >> 4) > 7 || (cmf * 256 + flg) % 31 != 0 || (flg & 0x20))
        return Sentence(messages::png_unreadable);
    // The two header bytes are dropped because the environment takes raw deflate data.
    auto inflated = environment.inflate(std::span(compressed).subspan(2), std::size_t(expected));
    if (!inflated || inflated->size() != expected)
        return Sentence(messages::png_unreadable);

    bool const colour = header.colour_type == 2 || header.colour_type == 3 || header.colour_type == 6;
    std::size_t const out_channels = colour ? 3 : 1;
    std::size_t const pixels = std::size_t(header.width) * header.height;
    Bytes data(pixels * out_channels);
    // Starts fully opaque; the pixel loop fills it in, and it is emptied at the end if nothing was
    // see-through.
    Bytes alpha(pixels, 255);
    bool see_through = false;
    // Pixels smaller than a byte still filter against the previous byte, so the distance is never
    // under 1.
    std::size_t const pixel_bytes = std::max<std::size_t>(1, header.bits_per_pixel() / 8);
    std::size_t offset = 0;
    for (std::size_t p = 0; p < pass_count; ++p) {
        Pass const pass = passes[p];
        std::uint32_t const w = pass_size(header.width, pass.x0, pass.dx);
        std::uint32_t const h = pass_size(header.height, pass.y0, pass.dy);
        // Must match the test used for expected, or offset would drift away from the data of the
        // later passes.
        if (!w || !h)
            continue;
        std::size_t const row_bytes = header.row_bytes(w);
        std::uint8_t* rows = inflated->data() + offset;
        if (!unfilter(rows, row_bytes, h, pixel_bytes))
            return Sentence(messages::png_unreadable);
        offset += std::size_t(h) * (row_bytes + 1);
        int const channels = header.channels();
        for (std::uint32_t y = 0; y < h; ++y) {
            std::uint8_t const* line = rows + std::size_t(y) * (row_bytes + 1) + 1;
            // Maps a row of the pass to its row in the full picture: in the pass with y0 = 4 and
            // dy = 8, row 1 lands on row 12.
            std::size_t const out_row = std::size_t(pass.y0 + y * pass.dy) * header.width;
            for (std::uint32_t x = 0; x < w; ++x) {
                std::size_t const target = out_row + pass.x0 + std::size_t(x) * pass.dx;
                std::size_t const first = std::size_t(x) * std::size_t(channels);
                std::uint8_t* out = data.data() + target * out_channels;
                int opacity = 255;
                switch (header.colour_type) {
                case 0:
                    out[0] = std::uint8_t(sample(line, first, header.depth));
                    // Compared at the file's depth, because scaling can merge different values: at
                    // 16 bits, 0x1200 and 0x12FF both scale to 0x12.
                    if (colour_key && raw_sample(line, first, header.depth) == (*colour_key)[0])
                        opacity = 0;
                    break;
                case 2:
                    for (std::size_t c = 0; c < 3; ++c)
                        out[c] = std::uint8_t(sample(line, first + c, header.depth));
                    if (colour_key && raw_sample(line, first, header.depth) == (*colour_key)[0]
                        && raw_sample(line, first + 1, header.depth) == (*colour_key)[1]
                        && raw_sample(line, first + 2, header.depth) == (*colour_key)[2])
                        opacity = 0;
                    break;
                case 3: {
                    // The index is taken unscaled, since it selects an entry and has no
                    // brightness.
                    std::size_t const index = std::size_t(raw_sample(line, first, header.depth));
                    if (index >= palette.size())
                        return Sentence(messages::png_unreadable);
                    std::memcpy(out, palette[index].data(), 3);
                    // The alpha list may be shorter than the palette; entries beyond its end stay
                    // opaque.
                    if (index < palette_alpha.size())
                        opacity = palette_alpha[index];
                    break;
                }
                case 4:
                    out[0] = std::uint8_t(sample(line, first, header.depth));
                    opacity = sample(line, first + 1, header.depth);
                    break;
                case 6:
                    for (std::size_t c = 0; c < 3; ++c)
                        out[c] = std::uint8_t(sample(line, first + c, header.depth));
                    opacity = sample(line, first + 3, header.depth);
                    break;
                }
                alpha[target] = std::uint8_t(opacity);
                see_through = see_through || opacity != 255;
            }
        }
    }
    // An empty alpha plane stands for a fully opaque picture, even when the file had an alpha
    // channel of nothing but 255.
    if (!see_through)
        alpha.clear();
    return Image(int(header.width), int(header.height), colour ? PixelFormat::Rgb : PixelFormat::Grey, false,
        std::move(data), std::move(alpha));
}

}
