/*
 * Recognises the words in a grey image with a Tesseract that is loaded at run time. Opening the
 * engine loads the library, looks up its C functions, then creates and sets up one recogniser, and
 * any failure on the way gives null. Each recognition sets an image, runs the recogniser, copies
 * out the words with their boxes and clears the page, so one engine can serve many pages. The
 * engine owns both library and recogniser, and the recogniser has to go first.
 */
#include "ocr_engine.h"

#include <tesseract/capi.h>

#include <quillane/text/whitespace.h>

#include <cstdlib>

#include <dlfcn.h>

namespace quillane::cli {

// The C interface, whose names stay put between releases, looked up by name.
struct OcrEngine::Library {
    void* handle = nullptr;
    decltype(&TessBaseAPICreate) create = nullptr;
    decltype(&TessBaseAPIDelete) destroy = nullptr;
    decltype(&TessBaseAPIInit2) init = nullptr;
    decltype(&TessBaseAPIEnd) end = nullptr;
    decltype(&TessBaseAPISetPageSegMode) set_page_seg_mode = nullptr;
    decltype(&TessBaseAPISetImage) set_image = nullptr;
    decltype(&TessBaseAPISetSourceResolution) set_resolution = nullptr;
    decltype(&TessBaseAPIRecognize) recognize = nullptr;
    decltype(&TessBaseAPIClear) clear = nullptr;
    decltype(&TessBaseAPIGetIterator) iterator = nullptr;
    decltype(&TessResultIteratorDelete) delete_iterator = nullptr;
    decltype(&TessResultIteratorGetPageIteratorConst) page_iterator = nullptr;
    decltype(&TessResultIteratorNext) next = nullptr;
    decltype(&TessResultIteratorGetUTF8Text) text = nullptr;
    decltype(&TessResultIteratorConfidence) confidence = nullptr;
    decltype(&TessPageIteratorBoundingBox) bounding_box = nullptr;
    decltype(&TessDeleteText) delete_text = nullptr;

    // Once this runs the function pointers above are dead, so anything made through them must be
    // freed before.
    ~Library()
    {
        if (handle)
            dlclose(handle);
    }

    bool load()
    {
        // Tesseract's OpenMP threads spin while they wait: on a busy machine a page took five times
        // the processor time. Read before the library (and its OpenMP runtime) loads.
        setenv("OMP_THREAD_LIMIT", "1", 0);
        handle = dlopen("libtesseract.so.5", RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            return false;
        // Stops at the first name not found. The handle stays set, so the destructor still closes
        // the library.
        return find(create, "TessBaseAPICreate") && find(destroy, "TessBaseAPIDelete") && find(init, "TessBaseAPIInit2")
            && find(end, "TessBaseAPIEnd") && find(set_page_seg_mode, "TessBaseAPISetPageSegMode")
            && find(set_image, "TessBaseAPISetImage") && find(set_resolution, "TessBaseAPISetSourceResolution")
            && find(recognize, "TessBaseAPIRecognize") && find(clear, "TessBaseAPIClear")
            && find(iterator, "TessBaseAPIGetIterator") && find(delete_iterator, "TessResultIteratorDelete")
            && find(page_iterator, "TessResultIteratorGetPageIteratorConst") && find(next, "TessResultIteratorNext")
            && find(text, "TessResultIteratorGetUTF8Text") && find(confidence, "TessResultIteratorConfidence")
            && find(bounding_box, "TessPageIteratorBoundingBox") && find(delete_text, "TessDeleteText");
    }

private:
    template <typename Function>
    bool find(Function& function, char const* name)
    {
        function = reinterpret_cast<Function>(dlsym(handle, name));
        return function != nullptr;
    }
};

std::unique_ptr<OcrEngine> OcrEngine::open()
{
    auto library = std::make_unique<Library>();
    if (!library->load())
        return nullptr;
    TessBaseAPI* api = library->create();
    if (!api)
        return nullptr;
    // A null data path leaves Tesseract to look for its English data in its default place. On
    // failure the recogniser is destroyed here, while the library is still open.
    if (library->init(api, nullptr, "eng", tesseract::OEM_LSTM_ONLY) != 0) {
        library->destroy(api);
        return nullptr;
    }
    library->set_page_seg_mode(api, tesseract::PSM_AUTO);
    return std::unique_ptr<OcrEngine>(new OcrEngine(std::move(library), api));
}

OcrEngine::OcrEngine(std::unique_ptr<Library> library, void* api)
    : m_library(std::move(library))
    , m_api(api)
{
}

// Members are destroyed after this body, so the library is still loaded for both calls.
OcrEngine::~OcrEngine()
{
    auto* api = static_cast<TessBaseAPI*>(m_api);
    m_library->end(api);
    m_library->destroy(api);
}

// Nothing means recognition failed; an empty list means it ran and kept no word. The pixels are
// one byte each, and bytes_per_row may exceed the width when rows are padded.
std::optional<std::vector<OcrEngine::Word>> OcrEngine::recognise(
    unsigned char const* pixels, int width, int height, int bytes_per_row, int dpi, float min_confidence)
{
    Library const& tess = *m_library;
    auto* api = static_cast<TessBaseAPI*>(m_api);
    tess.set_image(api, pixels, width, height, 1, bytes_per_row);
    // Must follow set_image, because the resolution applies to the image already set.
    tess.set_resolution(api, dpi);
    if (tess.recognize(api, nullptr) != 0) {
        tess.clear(api);
        return std::nullopt;
    }
    std::vector<Word> words;
    if (TessResultIterator* it = tess.iterator(api)) {
        // A view into the same iterator, not a copy: it moves along with next and isn't deleted on
        // its own.
        TessPageIterator const* page = tess.page_iterator(it);
        do {
            char* text = tess.text(it, tesseract::RIL_WORD);
            // continue in a do-while jumps to the condition, so the iterator still moves on to the
            // next word.
            if (!text)
                continue;
            // Blank text and words under the minimum confidence are dropped; one exactly at the
            // minimum stays.
            bool kept = !text::is_blank(text) && tess.confidence(it, tesseract::RIL_WORD) >= min_confidence;
            Word word;
            if (kept) {
                word.text = text;
                int line_left = 0, line_top = 0, line_right = 0;
                tess.bounding_box(page, tesseract::RIL_WORD, &word.left, &word.top, &word.right, &word.bottom);
                // Words on one line share this bottom edge, whereas a word's own bottom is lower
                // when it has letters such as "g" or "p".
                tess.bounding_box(page, tesseract::RIL_TEXTLINE, &line_left, &line_top, &line_right, &word.line_bottom);
            }
            // Tesseract allocated the text, so Tesseract must free it, whether the word is kept or
            // not; word.text holds its own copy.
            tess.delete_text(text);
            if (kept)
                words.push_back(std::move(word));
        } while (tess.next(it, tesseract::RIL_WORD));
        // The iterator reads the recogniser's results, so it goes before they are cleared.
        tess.delete_iterator(it);
    }
    tess.clear(api);
    return words;
}

}
