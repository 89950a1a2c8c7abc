#pragma once

#include <quillane/environment.h>
#include <quillane/pdf/image.h>
#include <quillane/pdf/page.h>

#include <memory>
#include <string>
#include <vector>

namespace quillane::pdf {

/// The document information a reader shows; empty fields are left out.
struct DocumentInfo {
    std::string title;
    std::string author;
    std::string subject;
    std::string keywords;
    std::string creator;
    std::string producer;
};

/// The information every PDF of the program carries: its title, "Untitled" when there is none, and
/// "Quillane" as creator and producer.
DocumentInfo program_document_info(std::string title, std::string author = {});

/// Whether content streams and pixels are deflated (the normal case) or left readable.
enum class Compression : std::uint8_t { Flate, None };

/// A PDF being built in memory: pages of drawing in the standard fonts, pictures and information.
///
/// Example:
///     Document document;
///     document.set_info({ .title = "Untitled", .creator = "Quillane", .producer = "Quillane" });
///     Page& page = document.add_page(us_letter);
///     page.draw_text("FADE IN:", { 108, 710.4 }, { .font = StandardFont::Courier, .size = 12 });
///     Bytes pdf = document.to_bytes(environment);
class Document {
public:
    Document() = default;
    Document(Document const&) = delete;
    Document& operator=(Document const&) = delete;

    void set_info(DocumentInfo info) { m_info = std::move(info); }
    DocumentInfo const& info() const { return m_info; }

    /// Adds a page at the end; sides outside 3 to 14,400 points (PDF's limits) are brought inside.
    Page& add_page(PageSize size = us_letter);

    std::size_t page_count() const { return m_pages.size(); }
    Page& page(std::size_t index) { return *m_pages.at(index); }

    /// Keeps a picture once for every page that draws it.
    ImageId add_image(Image image);
    std::size_t image_count() const { return m_images.size(); }

    /// The PDF file. Its creation date is the environment's clock and its file identifier comes from
    /// the environment's random bytes, so the same document and environment give the same bytes.
    /// A document without pages gets one empty page of US Letter, as a PDF needs one.
    Bytes to_bytes(Environment& environment, Compression compression = Compression::Flate) const;

private:
    DocumentInfo m_info;
    std::vector<std::unique_ptr<Page>> m_pages;
    std::vector<Image> m_images;
};

}
