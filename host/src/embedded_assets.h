#pragma once

#include <cstddef>

namespace quillane::host::embedded {

/// One interface file as the build packed it: Brotli-compressed bytes and the size they unpack to.
struct EmbeddedAsset {
    char const* path;
    char const* compressed;
    std::size_t compressed_size;
    std::size_t size;
};

// Written by tools/embed_assets.mjs at build time, sorted by path.
extern EmbeddedAsset const assets[];
extern std::size_t const asset_count;

}
