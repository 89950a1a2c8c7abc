// libFuzzer target: any text through the RTF reader ends in lines or the refusal of groups nested
// too deeply, and the lines classify into a document.
#include "support/fixed_environment.h"

#include <quillane/formats/import.h>

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    using namespace quillane;
    testing::FixedEnvironment environment;
    script::IdMaker ids(environment);
    std::string text = "{\\rtf1 " + std::string(reinterpret_cast<char const*>(data), size);
    (void)formats::read_rtf(text, script::FormatId::Feature, ids);
    return 0;
}
