#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillane::cli {

/// Tesseract with English, LSTM recognition only. Its library is opened only when scanned pages are
/// read: linked, it and the fifty-odd libraries it needs would load at every start of the cli.
class OcrEngine {
public:
    /// A recognised word: its text, its box and the bottom of its line's box, in pixels from the
    /// image's top-left corner.
    struct Word {
        std::string text;
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        int line_bottom = 0;
    };

    /// The engine, or nothing when its library or its English data can't be loaded.
    static std::unique_ptr<OcrEngine> open();
    ~OcrEngine();
    OcrEngine(OcrEngine const&) = delete;
    OcrEngine& operator=(OcrEngine const&) = delete;

    /// The words of a grey image (one byte a pixel) with non-blank text and at least the given
    /// confidence, in reading order; nothing when recognition fails.
    std::optional<std::vector<Word>> recognise(
        unsigned char const* pixels, int width, int height, int bytes_per_row, int dpi, float min_confidence);

    struct Library;

private:
    OcrEngine(std::unique_ptr<Library>, void* api);

    std::unique_ptr<Library> m_library;
    void* m_api;
};

}
