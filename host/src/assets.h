#pragma once

#include "embedded_assets.h"
#include "glib_ptr.h"

#include <map>
#include <span>
#include <string>
#include <string_view>

namespace quillane::host {

/// The interface's files inside the binary, by path relative to the site root ("index.html", "assets/app.js").
class AssetTable {
public:
    explicit AssetTable(std::span<embedded::EmbeddedAsset const> assets);

    /// The files the build embedded.
    static AssetTable embedded();

    embedded::EmbeddedAsset const* find(std::string_view path) const;
    std::size_t size() const { return m_assets.size(); }
    auto begin() const { return m_assets.begin(); }
    auto end() const { return m_assets.end(); }

private:
    std::map<std::string_view, embedded::EmbeddedAsset const*, std::less<>> m_assets;
};

/// The file's bytes unpacked; null when the packed bytes are damaged.
BytesPtr unpack(embedded::EmbeddedAsset const&);

}
