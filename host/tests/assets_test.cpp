/*
 * Compares the interface files embedded in the program with the built folder on disk, and checks
 * how app addresses turn into asset paths. The first test walks the folder, looks each regular
 * file up in the table, unpacks it and compares the bytes. The other two feed in packed data that
 * must be rejected and a list of addresses with the path or refusal each should give.
 */
#include "assets.h"
#include "scheme_handler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace quillane::host;

namespace {

std::string read_file(std::filesystem::path const& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}

TEST(EmbeddedAssets, every_built_interface_file_is_embedded_and_unpacks_to_its_bytes)
{
    AssetTable table = AssetTable::embedded();
    std::filesystem::path root = QUILLANE_ASSETS_DIR;
    std::size_t on_disk = 0;
    for (auto const& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file())
            continue;
        ++on_disk;
        // The table key is relative to the root with forward slashes: core.wasm in the folder
        // assets is looked up as assets/core.wasm.
        std::string path = entry.path().lexically_relative(root).generic_string();
        SCOPED_TRACE(path);
        auto const* asset = table.find(path);
        ASSERT_NE(asset, nullptr);
        BytesPtr bytes = unpack(*asset);
        ASSERT_NE(bytes, nullptr);
        gsize size = 0;
        auto const* data = static_cast<char const*>(g_bytes_get_data(bytes.get(), &size));
        EXPECT_TRUE(std::string(data, size) == read_file(entry.path())) << "unpacked bytes differ";
        // Packing must pay: text-heavy files shrink.
        if (path.ends_with(".js") && size > 4096)
            EXPECT_LT(asset->compressed_size, size / 2);
    }
    // The loop shows that no file on disk is missing from the table; equal counts then rule out
    // extra entries.
    EXPECT_EQ(table.size(), on_disk);
    EXPECT_NE(table.find("index.html"), nullptr);
}

TEST(EmbeddedAssets, damaged_packed_bytes_unpack_to_nothing)
{
    embedded::EmbeddedAsset damaged {"x.js", "\x1b\x03\x00\xf8garbage", 10, 4};
    EXPECT_EQ(unpack(damaged), nullptr);
    embedded::EmbeddedAsset wrong_size = *AssetTable::embedded().find("index.html");
    // The packed bytes are intact here, so the refusal must come from the stated size, which is
    // one byte too many.
    wrong_size.size += 1;
    EXPECT_EQ(unpack(wrong_size), nullptr);
}

TEST(EmbeddedAssets, addresses_of_the_app_origin_map_to_asset_paths)
{
    struct Case {
        char const* uri;
        char const* path; // nullptr: not an asset address
    };
    // An empty path falls back to the page given as second argument, query and fragment are
    // dropped, and %20 becomes a space. Another host, another scheme or an encoded null byte gives
    // no path.
    Case cases[] = {
        {"quillane://app/", "index.html"},
        {"quillane://app", "index.html"},
        {"quillane://app/index.html", "index.html"},
        {"quillane://app/assets/core.wasm?v=2#x", "assets/core.wasm"},
        {"quillane://app/assets/My%20Font.woff2", "assets/My Font.woff2"},
        {"quillane://other/index.html", nullptr},
        {"https://app/index.html", nullptr},
        {"quillane://app/%00", nullptr},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.uri);
        auto path = asset_path_for(c.uri, "index.html");
        if (c.path)
            EXPECT_EQ(path, std::optional<std::string>(c.path));
        else
            EXPECT_EQ(path, std::nullopt);
    }
}
