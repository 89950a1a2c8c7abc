#include "../pdf_pages_child.h"

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-global.h>
#include <poppler/cpp/poppler-page-renderer.h>
#include <poppler/cpp/poppler-page.h>
#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <quillane/text/utf16.h>
#include <quillane/text/whitespace.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <memory>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

namespace quillane::cli {

namespace {

using namespace pdf_child;
namespace limits = formats::positioned_limits;

constexpr double ocr_scale = 3;
// A 40,000-point page at 216 dpi would be gigapixels; larger pages are rendered smaller instead.
constexpr double max_render_pixels = 25'000'000;
constexpr int min_ocr_confidence = 20;
constexpr rlim_t child_memory_bytes = rlim_t(3) << 30;
constexpr rlim_t text_cpu_seconds = 10;
constexpr rlim_t ocr_cpu_seconds_per_page = 15;

class WireWriter {
public:
    enum class Flush {
        WhenFull,
        AtEnd, ///< held back until `flush`: the text pass of a scan is dropped for the OCR pass
    };

    WireWriter(int fd, Flush when)
        : m_fd(fd)
        , m_when(when)
    {
    }

    void drop() { m_buffer.clear(); }

    void page(double width, double height)
    {
        m_buffer += 'P';
        number(width);
        number(height);
        flush_if_full();
    }

    void item(formats::PositionedItem const& item)
    {
        m_buffer += 'I';
        number(item.x);
        number(item.y);
        number(item.width);
        number(item.height);
        auto length = static_cast<std::uint32_t>(item.str.size());
        m_buffer.append(reinterpret_cast<char const*>(&length), sizeof length);
        m_buffer += item.str;
        flush_if_full();
    }

    bool flush()
    {
        std::size_t written = 0;
        while (written < m_buffer.size()) {
            ssize_t n = ::write(m_fd, m_buffer.data() + written, m_buffer.size() - written);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            written += static_cast<std::size_t>(n);
        }
        m_buffer.clear();
        return true;
    }

private:
    void number(double value) { m_buffer.append(reinterpret_cast<char const*>(&value), sizeof value); }
    void flush_if_full()
    {
        if (m_when == Flush::WhenFull && m_buffer.size() > 1 << 16 && !flush())
            _exit(exit_failed);
    }

    int m_fd;
    Flush m_when;
    std::string m_buffer;
};

void quiet(std::string const&, void*) { }

struct PageBox {
    double left = 0;
    double top = 0; ///< the upper edge in PDF space: the page height pdf.js reports
    double width = 0;
    double height = 0;
};

PageBox box_of(poppler::page const& page)
{
    poppler::rectf crop = page.page_rect(poppler::crop_box);
    return PageBox { crop.x(), crop.y() + crop.height(), crop.width(), crop.height() };
}

// Poppler answers word boxes from the top-left corner of the crop box; pdf.js answers each run's
// baseline start in PDF space. A word's baseline sits about a fifth of its box's height above the
// box's bottom (Courier's descent exactly; within half a point for the usual script fonts). The
// box, not the font size, measures it: asking poppler for fonts scans every page's font list.
constexpr double descent_share = 0.2;

// Horizontal, left to right: the glyphs of a diagonal watermark climb from one to the next.
bool is_horizontal(poppler::text_box const& word)
{
    if (word.rotation() != 0)
        return false;
    // Glyphs and code units may differ in number (ligatures); poppler answers an empty box past the
    // last glyph, and such a word is taken as it lies.
    std::size_t glyphs = word.text().size();
    if (glyphs < 2)
        return true;
    poppler::rectf first = word.char_bbox(0);
    poppler::rectf last = word.char_bbox(glyphs - 1);
    if (last.width() == 0 && last.height() == 0)
        return true;
    return std::abs(first.y() - last.y()) < 1;
}

struct Counter {
    std::size_t items = 0;
    std::size_t characters = 0;
    std::size_t visible = 0;

    bool add(std::string const& text)
    {
        characters += text.size();
        visible += text::utf16_length(text::trim(text));
        return ++items <= limits::items && characters <= limits::characters;
    }
};

bool write_text_pages(poppler::document& document, WireWriter& wire, Counter& counter)
{
    int count = document.pages();
    for (int index = 0; index < count; ++index) {
        std::unique_ptr<poppler::page> page(document.create_page(index));
        if (!page)
            return false;
        PageBox box = box_of(*page);
        wire.page(box.left + box.width, box.top);
        for (poppler::text_box& word : page->text_list()) {
            if (!is_horizontal(word))
                continue;
            // Poppler's own conversion opens an iconv converter for every word.
            poppler::ustring utf16 = word.text();
            std::string text = text::to_utf8(std::u16string_view(reinterpret_cast<char16_t const*>(utf16.data()), utf16.size()));
            if (word.has_space_after())
                text += ' ';
            if (!counter.add(text))
                return false;
            poppler::rectf bbox = word.bbox();
            double baseline = bbox.y() + bbox.height() * (1 - descent_share);
            wire.item(formats::PositionedItem { std::move(text), box.left + bbox.x(), box.top - baseline, bbox.width(),
                bbox.height() });
        }
    }
    return true;
}

struct OcrWord {
    formats::PositionedItem item;
    double right = 0;
};

bool write_ocr_pages(poppler::document& document, WireWriter& wire, OcrProgress const& progress)
{
    tesseract::TessBaseAPI engine;
    if (engine.Init(nullptr, "eng", tesseract::OEM_LSTM_ONLY) != 0)
        return false;
    engine.SetPageSegMode(tesseract::PSM_AUTO);
    std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(document.pages()), limits::ocr_pages);
    rlimit cpu { static_cast<rlim_t>(text_cpu_seconds + ocr_cpu_seconds_per_page * count), RLIM_INFINITY };
    setrlimit(RLIMIT_CPU, &cpu);

    poppler::page_renderer renderer;
    renderer.set_image_format(poppler::image::format_gray8);
    renderer.set_paper_color(0xffffffff);
    renderer.set_render_hint(poppler::page_renderer::antialiasing);
    renderer.set_render_hint(poppler::page_renderer::text_antialiasing);
    for (std::size_t index = 0; index < count; ++index) {
        progress(index, count);
        std::unique_ptr<poppler::page> page(document.create_page(static_cast<int>(index)));
        if (!page)
            return false;
        PageBox box = box_of(*page);
        wire.page(box.left + box.width, box.top);
        if (!(box.width > 0 && box.height > 0))
            continue;
        double scale = std::min(ocr_scale, std::sqrt(max_render_pixels / (box.width * box.height)));
        poppler::image image = renderer.render_page(page.get(), 72 * scale, 72 * scale);
        if (!image.is_valid())
            return false;
        engine.SetImage(reinterpret_cast<unsigned char const*>(image.const_data()), image.width(), image.height(), 1,
            image.bytes_per_row());
        // Tesseract warns below 70 dpi and assumes 70; a huge page rendered small says so itself.
        engine.SetSourceResolution(std::max(70, static_cast<int>(std::lround(72 * scale))));
        if (engine.Recognize(nullptr) != 0)
            return false;

        std::vector<OcrWord> words;
        std::unique_ptr<tesseract::ResultIterator> it(engine.GetIterator());
        if (it) {
            do {
                if (it->Empty(tesseract::RIL_WORD))
                    continue;
                std::unique_ptr<char[]> text(it->GetUTF8Text(tesseract::RIL_WORD));
                if (!text || text::is_blank(text.get()) || it->Confidence(tesseract::RIL_WORD) < min_ocr_confidence)
                    continue;
                int left = 0, top = 0, right = 0, bottom = 0;
                int line_left = 0, line_top = 0, line_right = 0, line_bottom = 0;
                it->BoundingBox(tesseract::RIL_WORD, &left, &top, &right, &bottom);
                it->BoundingBox(tesseract::RIL_TEXTLINE, &line_left, &line_top, &line_right, &line_bottom);
                formats::PositionedItem item { text.get(), box.left + left / scale, box.top - line_bottom / scale,
                    (right - left) / scale, (bottom - top) / scale };
                words.push_back(OcrWord { std::move(item), box.left + right / scale });
            } while (it->Next(tesseract::RIL_WORD));
        }
        for (std::size_t w = 0; w < words.size(); ++w) {
            if (w + 1 < words.size() && words[w + 1].item.y == words[w].item.y && words[w + 1].item.x > words[w].right)
                words[w].item.str += ' ';
            wire.item(words[w].item);
        }
        engine.Clear();
    }
    progress(count, count);
    return true;
}

// Poppler and Tesseract may throw (out of memory under the child's limit); the child then fails.
[[noreturn]] void read_pages_in_child(std::string_view bytes, OcrProgress const* ocr, int fd)
{
    rlimit memory { child_memory_bytes, child_memory_bytes };
    setrlimit(RLIMIT_AS, &memory);
    rlimit cpu { text_cpu_seconds, RLIM_INFINITY };
    setrlimit(RLIMIT_CPU, &cpu);
    poppler::set_debug_error_function(quiet, nullptr);

    std::unique_ptr<poppler::document> document(
        poppler::document::load_from_raw_data(bytes.data(), static_cast<int>(bytes.size())));
    if (!document || document->is_locked() || document->pages() <= 0
        || static_cast<std::size_t>(document->pages()) > limits::pages)
        _exit(exit_failed);
    WireWriter wire(fd, WireWriter::Flush::AtEnd);
    Counter counter;
    if (!write_text_pages(*document, wire, counter))
        _exit(exit_failed);
    if (counter.visible >= limits::text_characters) {
        _exit(wire.flush() ? exit_read : exit_failed);
    }
    if (!ocr)
        _exit(exit_needs_ocr);
    wire.drop();
    WireWriter scanned(fd, WireWriter::Flush::WhenFull);
    bool read = write_ocr_pages(*document, scanned, *ocr) && scanned.flush();
    _exit(read ? exit_read : exit_failed);
}

}

}

extern "C" [[noreturn]] void quillane_read_pdf_pages_in_child(std::string_view bytes,
    quillane::cli::OcrProgress const* ocr, int fd)
{
    try {
        quillane::cli::read_pages_in_child(bytes, ocr, fd);
    } catch (...) {
    }
    _exit(quillane::cli::pdf_child::exit_failed);
}
