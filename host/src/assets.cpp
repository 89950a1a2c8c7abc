/*
 * Indexes the embedded files by path and unpacks one on request with Brotli. The table points at
 * the entries instead of copying them, so they must outlive it.
 */
#include "assets.h"

#include <brotli/decode.h>

namespace quillane::host {

AssetTable::AssetTable(std::span<embedded::EmbeddedAsset const> assets)
{
    // emplace leaves an existing key alone: of two entries with the same path, the first stays.
    for (auto const& asset : assets)
        m_assets.emplace(asset.path, &asset);
}

AssetTable AssetTable::embedded()
{
    return AssetTable({embedded::assets, embedded::asset_count});
}

embedded::EmbeddedAsset const* AssetTable::find(std::string_view path) const
{
    auto it = m_assets.find(path);
    return it == m_assets.end() ? nullptr : it->second;
}

BytesPtr unpack(embedded::EmbeddedAsset const& asset)
{
    // The unpacked size is known, so one allocation and one call do it.
    auto* out = static_cast<std::uint8_t*>(g_malloc(asset.size > 0 ? asset.size : 1));
    // Goes in as the buffer's capacity and comes back as the bytes written, so a short result is
    // refused too.
    std::size_t size = asset.size;
    auto result = BrotliDecoderDecompress(
        asset.compressed_size, reinterpret_cast<std::uint8_t const*>(asset.compressed), &size, out);
    if (result != BROTLI_DECODER_RESULT_SUCCESS || size != asset.size) {
        g_free(out);
        return nullptr;
    }
    return BytesPtr(g_bytes_new_take(out, size));
}

}
