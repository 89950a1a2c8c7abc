/*
 * Turns pages and images into the bytes of a PDF file. to_bytes gives every object its number
 * before writing any, because the page tree and the dictionaries refer to objects that come later.
 * The writer then appends each object to one buffer and notes its offset, and finish adds the
 * cross-reference table and trailer from those notes. Every number from 1 to the object count has
 * to be written once before finish.
 */
#include <quillane/pdf/document.h>

#include "pdf/pdf_syntax.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace quillane::pdf {

namespace {

// Writes numbered objects and remembers where each starts, for the cross-reference table.
class ObjectWriter {
public:
    // Slot 0 belongs to the free entry that opens the cross-reference table, so an object's number
    // is its index.
    explicit ObjectWriter(std::size_t object_count)
        : m_offsets(object_count + 1, 0)
    {
        // The second line's high bytes tell transfer programs that the file is binary.
        m_out += "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    }

    void object(std::size_t number, std::string_view body)
    {
        begin(number);
        m_out += body;
        m_out += "\nendobj\n";
    }

    // The dictionary entries must be empty or end in a space, as /Length follows at once. The
    // length counts the data alone, without the line feed added before endstream.
    void stream(std::size_t number, std::string dictionary, std::span<const std::uint8_t> data)
    {
        begin(number);
        m_out += "<< ";
        m_out += dictionary;
        m_out += "/Length " + std::to_string(data.size()) + " >>\nstream\n";
        m_out.append(reinterpret_cast<char const*>(data.data()), data.size());
        m_out += "\nendstream\nendobj\n";
    }

    Bytes finish(std::string const& trailer_entries)
    {
        // Taken before the table is appended, since startxref has to name the byte where the table
        // begins.
        std::size_t const xref_at = m_out.size();
        m_out += "xref\n0 " + std::to_string(m_offsets.size()) + "\n0000000000 65535 f \n";
        // A number that was not written would keep offset 0 and point at the file header.
        for (std::size_t number = 1; number < m_offsets.size(); ++number) {
            char entry[24];
            // Each entry is exactly 20 bytes, ending in a space and a line feed.
            std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", m_offsets[number]);
            m_out += entry;
        }
        // Size counts entry 0 as well, so 8 objects give 9.
        m_out += "trailer\n<< /Size " + std::to_string(m_offsets.size()) + ' ' + trailer_entries + ">>\nstartxref\n"
            + std::to_string(xref_at) + "\n%%EOF\n";
        return Bytes(m_out.begin(), m_out.end());
    }

private:
    void begin(std::size_t number)
    {
        // The offset is that of the object's number line, so it is noted before anything is
        // appended. at() throws for a number beyond the announced count.
        m_offsets.at(number) = m_out.size();
        m_out += std::to_string(number) + " 0 obj\n";
    }

    std::vector<std::size_t> m_offsets;
    std::string m_out;
};

std::string reference(std::size_t number)
{
    return std::to_string(number) + " 0 R";
}

}

DocumentInfo program_document_info(std::string title, std::string author)
{
    DocumentInfo info;
    info.title = title.empty() ? "Untitled" : std::move(title);
    info.author = std::move(author);
    info.creator = "Quillane";
    info.producer = "Quillane";
    return info;
}

// Sides are held between 3 and 14400, and a side that is infinite or not a number becomes 612.
// Pages are held by pointer, so the returned reference stays good as more are added.
Page& Document::add_page(PageSize size)
{
    auto fit = [](double side) { return std::isfinite(side) ? std::clamp(side, 3.0, 14400.0) : 612.0; };
    m_pages.push_back(std::unique_ptr<Page>(new Page(*this, PageSize { fit(size.width), fit(size.height) })));
    return *m_pages.back();
}

ImageId Document::add_image(Image image)
{
    m_images.push_back(std::move(image));
    return { m_images.size() - 1 };
}

Bytes Document::to_bytes(Environment& environment, Compression compression) const
{
    // This function is const, so the blank page used for an empty document needs a document of its
    // own, declared here to outlive the pointers in pages.
    Document blank;
    std::vector<Page const*> pages;
    for (auto const& page : m_pages)
        pages.push_back(page.get());
    if (pages.empty())
        pages.push_back(&blank.add_page(us_letter));

    // Objects: 1 catalogue, 2 page tree, 3 information, then the fonts and pictures in use, then each
    // page followed by its content stream.
    std::array<bool, standard_font_count> fonts_used {};
    std::vector<bool> images_used(m_images.size(), false);
    for (Page const* page : pages) {
        for (int i = 0; i < standard_font_count; ++i)
            fonts_used[std::size_t(i)] = fonts_used[std::size_t(i)] || page->m_fonts[std::size_t(i)];
        for (std::size_t image : page->m_images)
            images_used[image] = true;
    }
    std::size_t next = 4;
    // 0 means no object, which works because numbering starts at 4. The writing loops below go
    // through fonts and images in this same order and skip the zeros.
    std::array<std::size_t, standard_font_count> font_object {};
    for (int i = 0; i < standard_font_count; ++i) {
        if (fonts_used[std::size_t(i)])
            font_object[std::size_t(i)] = next++;
    }
    std::vector<std::size_t> image_object(m_images.size(), 0);
    std::vector<std::size_t> mask_object(m_images.size(), 0);
    for (std::size_t i = 0; i < m_images.size(); ++i) {
        if (!images_used[i])
            continue;
        image_object[i] = next++;
        if (!m_images[i].alpha().empty())
            mask_object[i] = next++;
    }
    // Each page takes two numbers. With one font, no images and two pages, the first page is
    // object 5 with its content in 6, the second is 7 with 8, and 5 + 4 - 1 gives 8 objects.
    std::size_t const first_page_object = next;
    std::size_t const object_count = first_page_object + 2 * pages.size() - 1;

    ObjectWriter writer(object_count);
    writer.object(1, "<< /Type /Catalog /Pages 2 0 R >>");
    std::string kids;
    for (std::size_t i = 0; i < pages.size(); ++i)
        kids += (i ? " " : "") + reference(first_page_object + 2 * i);
    writer.object(2, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) + " >>");

    std::string info = "<< ";
    // Empty fields are left out rather than written as empty strings.
    auto add_field = [&](char const* key, std::string const& value) {
        if (value.empty())
            return;
        info += key;
        detail::append_text_string(info, value);
        info += ' ';
    };
    add_field("/Title ", m_info.title);
    add_field("/Author ", m_info.author);
    add_field("/Subject ", m_info.subject);
    add_field("/Keywords ", m_info.keywords);
    add_field("/Creator ", m_info.creator);
    add_field("/Producer ", m_info.producer);
    // The clock is read once so that both dates agree.
    std::string const date = detail::pdf_date(environment.now_milliseconds());
    info += "/CreationDate (" + date + ") /ModDate (" + date + ") >>";
    writer.object(3, info);

    for (int i = 0; i < standard_font_count; ++i) {
        if (!font_object[std::size_t(i)])
            continue;
        auto const font = static_cast<StandardFont>(i);
        std::string body = "<< /Type /Font /Subtype /Type1 /BaseFont /" + std::string(font_name(font));
        // The symbolic fonts draw with their own built-in encoding.
        if (!is_symbolic(font))
            body += " /Encoding /WinAnsiEncoding";
        writer.object(font_object[std::size_t(i)], body + " >>");
    }

    for (std::size_t i = 0; i < m_images.size(); ++i) {
        if (!image_object[i])
            continue;
        Image const& image = m_images[i];
        // Shared with the mask, which is written with the same width and height as its image.
        std::string const size = "/Type /XObject /Subtype /Image /Width " + std::to_string(image.width()) + " /Height "
            + std::to_string(image.height());
        std::string dictionary = size + " /ColorSpace /" + (image.format() == PixelFormat::Rgb ? "DeviceRGB" : "DeviceGray")
            + " /BitsPerComponent 8 ";
        if (mask_object[i])
            dictionary += "/SMask " + reference(mask_object[i]) + ' ';
        // Compressed data needs its filter named in the dictionary, so the two are chosen
        // together.
        auto write_pixels = [&](std::size_t object, std::string const& entries, Bytes const& pixels) {
            if (compression == Compression::Flate)
                writer.stream(object, entries + "/Filter /FlateDecode ", detail::zlib_compress(environment, pixels));
            else
                writer.stream(object, entries, pixels);
        };
        // JPEG data is already compressed and goes in unchanged, whatever compression was asked
        // for; its mask still follows the setting.
        if (image.is_jpeg())
            writer.stream(image_object[i], dictionary + "/Filter /DCTDecode ", image.data());
        else
            write_pixels(image_object[i], dictionary, image.data());
        if (mask_object[i])
            write_pixels(mask_object[i], size + " /ColorSpace /DeviceGray /BitsPerComponent 8 ", image.alpha());
    }

    for (std::size_t p = 0; p < pages.size(); ++p) {
        Page const& page = *pages[p];
        std::size_t const page_object = first_page_object + 2 * p;
        std::string resources;
        std::string font_entries;
        for (int i = 0; i < standard_font_count; ++i) {
            // Names count from 1, so standard font 0 is /F1. They must agree with the names in the
            // page's content stream.
            if (page.m_fonts[std::size_t(i)])
                font_entries += "/F" + std::to_string(i + 1) + ' ' + reference(font_object[std::size_t(i)]) + ' ';
        }
        if (!font_entries.empty())
            resources += "/Font << " + font_entries + ">> ";
        // A page with a single opacity entry gets no state dictionary. Names here count from 0,
        // unlike those of fonts and images, and each entry holds the fill opacity first and the
        // stroke opacity second.
        if (page.m_opacities.size() > 1) {
            resources += "/ExtGState << ";
            for (std::size_t i = 0; i < page.m_opacities.size(); ++i) {
                resources += "/GS" + std::to_string(i) + " << /Type /ExtGState /ca ";
                detail::append_number(resources, page.m_opacities[i][0]);
                resources += " /CA ";
                detail::append_number(resources, page.m_opacities[i][1]);
                resources += " >> ";
            }
            resources += ">> ";
        }
        if (!page.m_images.empty()) {
            // Sorted in a copy, since the page is const here.
            std::vector<std::size_t> images = page.m_images;
            std::sort(images.begin(), images.end());
            resources += "/XObject << ";
            for (std::size_t image : images)
                resources += "/Im" + std::to_string(image + 1) + ' ' + reference(image_object[image]) + ' ';
            resources += ">> ";
        }
        std::string media_box = "[0 0 ";
        detail::append_number(media_box, page.m_size.width);
        media_box += ' ';
        detail::append_number(media_box, page.m_size.height);
        media_box += ']';
        writer.object(page_object, "<< /Type /Page /Parent 2 0 R /MediaBox " + media_box + " /Resources << " + resources
                + ">> /Contents " + reference(page_object + 1) + " >>");

        // Graphics states still saved are closed on a copy: two open saves add two Q operators.
        // The page's own content and saved states stay as they were.
        std::string content = page.m_content;
        for (std::size_t open = page.m_saved.size(); open > 0; --open)
            content += "Q\n";
        std::span<const std::uint8_t> const raw(reinterpret_cast<std::uint8_t const*>(content.data()), content.size());
        if (compression == Compression::Flate)
            writer.stream(page_object + 1, "/Filter /FlateDecode ", detail::zlib_compress(environment, raw));
        else
            writer.stream(page_object + 1, "", raw);
    }

    std::uint8_t id[16];
    // Sixteen random bytes become 32 hexadecimal digits. Both parts of the ID are the same, as is
    // usual for a newly created file.
    environment.fill_random(id);
    std::string id_hex;
    for (std::uint8_t byte : id) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02X", byte);
        id_hex += digits;
    }
    return writer.finish("/Root 1 0 R /Info 3 0 R /ID [<" + id_hex + "> <" + id_hex + ">] ");
}

}
