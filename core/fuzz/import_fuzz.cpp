// libFuzzer target: any bytes, under any of the names the importer tells apart, must end in a
// document that passed the document reader or a sentence, never a crash; packages are unpacked
// in memory within the size limit, as the cli does.
#include "support/fixed_environment.h"
#include "zip_package.h"

#include <quillane/formats/import.h>
#include <quillane/project/limits.h>

#include <array>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    using namespace quillane;
    static constexpr std::array<std::string_view, 8> names = { "a.txt", "a.fountain", "a.rtf", "a.osf", "a.html",
        "a.docx", "a.fadein", "a.doc" };
    if (size == 0)
        return 0;
    std::string_view name = names[data[0] % names.size()];
    std::span<std::uint8_t const> bytes(data + 1, size - 1);
    testing::FixedEnvironment environment;
    script::IdMaker ids(environment);
    auto answer = formats::import_script(name, bytes, script::FormatId::Feature, ids);
    std::optional<ZipPackage> package;
    std::vector<formats::SuppliedEntry> supplied;
    while (auto const* need = std::get_if<formats::ImportNeed>(&answer)) {
        if (need->kind == formats::ImportNeed::Kind::PdfPages)
            return 0;
        if (need->kind == formats::ImportNeed::Kind::EntryList) {
            package = ZipPackage::open(bytes);
            answer = formats::import_package(name, package ? std::optional(package->names()) : std::nullopt, supplied,
                script::FormatId::Feature, ids);
            continue;
        }
        for (auto const& wanted : need->entries)
            supplied.push_back(package->entry(wanted.index, project::max_file_bytes));
        answer = formats::import_package(name, package->names(), supplied, script::FormatId::Feature, ids);
    }
    return 0;
}
