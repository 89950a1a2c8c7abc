// libFuzzer target: any bytes through the Final Draft reader must end in a document or a sentence,
// and a document read must write and read back.
#include "support/fixed_environment.h"

#include <quillane/formats/fdx_reader.h>
#include <quillane/formats/fdx_writer.h>

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    using namespace quillane;
    testing::FixedEnvironment environment;
    script::IdMaker ids(environment);
    std::string_view text(reinterpret_cast<char const*>(data), size);
    auto read = formats::import_fdx(text, script::FormatId::Feature, ids);
    if (!read)
        return 0;
    auto written = formats::write_fdx(*read.value());
    if (!written)
        std::abort();
    if (!formats::import_fdx(written.value(), script::FormatId::Feature, ids))
        std::abort();
    return 0;
}
