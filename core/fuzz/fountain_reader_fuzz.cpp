// Feeds arbitrary bytes to the Fountain reader and checks what it promises of any text: it returns,
// keeps to the block limit, and every block's styles are in normal form inside its text. The writer
// runs on the result too, and its text must read again.

#include <quillane/environment.h>
#include <quillane/formats/fountain_emphasis.h>
#include <quillane/formats/fountain_reader.h>
#include <quillane/formats/fountain_writer.h>
#include <quillane/script/block.h>
#include <quillane/text/utf16.h>

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

using namespace quillane;

class FuzzEnvironment final : public Environment {
public:
    std::int64_t now_milliseconds() override { return 1'767'225'600'000; }
    void fill_random(std::span<std::uint8_t> out) override
    {
        for (auto& byte : out)
            byte = static_cast<std::uint8_t>(++m_state);
    }
    Bytes deflate(std::span<const std::uint8_t>) override { return {}; }
    std::optional<Bytes> inflate(std::span<const std::uint8_t>, std::size_t) override { return std::nullopt; }

private:
    std::uint8_t m_state = 0;
};

void require(bool condition)
{
    if (!condition)
        std::abort();
}

void check_styles(std::string_view text, script::StyleRuns const& runs)
{
    std::size_t const length = text::utf16_length(text);
    std::size_t previous_end = 0;
    script::StyleRun const* previous = nullptr;
    for (auto const& run : runs) {
        require(run.start < run.end && run.end <= length);
        require(run.bold || run.italic || run.underline);
        require(!previous || run.start >= previous_end);
        // Touching runs never carry the same flags.
        require(!previous || run.start > previous_end || run.bold != previous->bold || run.italic != previous->italic
            || run.underline != previous->underline);
        previous = &run;
        previous_end = run.end;
    }
}

void check_document(script::Document const& document)
{
    require(document.blocks.size() <= script::document_limits::blocks + 1);
    for (auto const& block : document.blocks) {
        require(block != nullptr);
        check_styles(block->text, block->styles);
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::string_view text(reinterpret_cast<char const*>(data), size);
    FuzzEnvironment environment;
    script::IdMaker ids(environment);

    auto document = formats::read_fountain(text, ids);
    check_document(*document);

    auto again = formats::read_fountain(formats::write_fountain(*document), ids);
    check_document(*again);

    auto emphasis = formats::parse_emphasis(text);
    check_styles(emphasis.text, emphasis.styles);
    auto written = formats::parse_emphasis(formats::write_emphasis(emphasis.text, emphasis.styles));
    check_styles(written.text, written.styles);
    return 0;
}
