// libFuzzer target: any text as a Word file's document (and, split at the first NUL, its styles)
// ends in a document or a refusal.
#include "support/fixed_environment.h"

#include <quillane/formats/import.h>

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    using namespace quillane;
    testing::FixedEnvironment environment;
    script::IdMaker ids(environment);
    std::string_view text(reinterpret_cast<char const*>(data), size);
    std::size_t split = text.find('\0');
    std::optional<std::string_view> styles;
    if (split != std::string_view::npos) {
        styles = text.substr(split + 1);
        text = text.substr(0, split);
    }
    (void)formats::read_docx(text, styles, "a.docx", script::FormatId::Feature, ids);
    return 0;
}
