#pragma once

#include <quillane/formats/import.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quillane {

/// A ZIP package read from memory: its central directory listed without unpacking anything, and
/// single entries inflated on request within a size limit. Entry names are only compared, never
/// used as paths.
class ZipPackage {
public:
    /// The package's directory, or nothing when it can't be read. Listing stops one entry past
    /// `max_entries`, so a hostile directory costs no more than that.
    static std::optional<ZipPackage> open(std::span<std::uint8_t const> bytes,
        std::size_t max_entries = formats::max_package_entries);

    /// The entry names in directory order, duplicates kept.
    std::vector<std::string> const& names() const { return m_names; }

    /// The entry at that place, stored or deflated. Inflating counts what it makes and stops past
    /// `max_bytes` (sizes in the directory may lie); encrypted entries, other methods and damaged
    /// data are unreadable.
    formats::SuppliedEntry entry(std::size_t index, std::size_t max_bytes) const;

private:
    struct Record {
        std::uint16_t flags = 0;
        std::uint16_t method = 0;
        std::uint32_t compressed_size = 0;
        std::uint32_t local_offset = 0;
    };

    std::span<std::uint8_t const> m_bytes;
    std::vector<std::string> m_names;
    std::vector<Record> m_records;
};

}
