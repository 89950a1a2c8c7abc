/*
 * Checks where the app keeps its data and that web storage lasts from one window to the next. The
 * first test changes process-wide environment variables and puts them back at its end. The second
 * opens two windows in turn on one temporary folder, writing in the first and reading in the
 * second.
 */
#include "support/host_window.h"

#include "paths.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace quillane::host;
using namespace quillane::host::testing;

TEST(Paths, app_folders_follow_the_xdg_variables_and_fall_back_to_home)
{
    // std::string cannot be built from a null pointer, so an unset variable is saved as an empty
    // string.
    std::string saved_data = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    std::string saved_cache = std::getenv("XDG_CACHE_HOME") ? std::getenv("XDG_CACHE_HOME") : "";
    std::string saved_home = std::getenv("HOME") ? std::getenv("HOME") : "";

    setenv("XDG_DATA_HOME", "/tmp/xdg-data", 1);
    setenv("XDG_CACHE_HOME", "/tmp/xdg-cache", 1);
    EXPECT_EQ(webview_data_dir(), "/tmp/xdg-data/com.quillane.desktop/webview");
    EXPECT_EQ(webview_cache_dir(), "/tmp/xdg-cache/com.quillane.desktop/webview");

    // Unset, empty or relative values are ignored, as the XDG rules say.
    setenv("HOME", "/home/writer", 1);
    unsetenv("XDG_DATA_HOME");
    setenv("XDG_CACHE_HOME", "relative/cache", 1);
    EXPECT_EQ(app_data_dir(), "/home/writer/.local/share/com.quillane.desktop");
    EXPECT_EQ(app_cache_dir(), "/home/writer/.cache/com.quillane.desktop");

    // Without HOME too there is no folder, rather than one under "/".
    unsetenv("HOME");
    // The empty base must stay empty: nothing is appended to it, not even for the webview folder.
    // XDG_CACHE_HOME still holds the relative path here and is ignored again.
    EXPECT_EQ(app_data_dir(), "");
    EXPECT_EQ(webview_cache_dir(), "");

    // Empty stands for "was not set", so such a variable is removed and not set to an empty
    // string.
    auto restore = [](char const* name, std::string const& value) {
        if (value.empty())
            unsetenv(name);
        else
            setenv(name, value.c_str(), 1);
    };
    restore("XDG_DATA_HOME", saved_data);
    restore("XDG_CACHE_HOME", saved_cache);
    restore("HOME", saved_home);
}

TEST(Storage, local_storage_and_indexed_db_survive_a_restart)
{
    g_autofree char* folder = g_dir_make_tmp("quillane-storage-test-XXXXXX", nullptr);
    std::filesystem::path storage = folder;
    {
        // The block ends the first window's life before the second opens the same folder; without
        // it this would not be a restart.
        HostWindow first(storage, {});
        ASSERT_TRUE(first.wait_for_load());
        // The script waits for the transaction's oncomplete, since a put request can succeed
        // before its transaction has finished.
        Json stored = first.run(R"JS(
            localStorage.setItem('draft', 'INT. KITCHEN - NIGHT');
            const db = await new Promise((resolve, reject) => {
                const request = indexedDB.open('quillane-test', 1);
                request.onupgradeneeded = () => request.result.createObjectStore('media');
                request.onsuccess = () => resolve(request.result);
                request.onerror = () => reject(request.error);
            });
            await new Promise((resolve, reject) => {
                const tx = db.transaction('media', 'readwrite');
                tx.objectStore('media').put('frame-1 bytes', 'frame-1');
                tx.oncomplete = resolve;
                tx.onerror = () => reject(tx.error);
            });
            db.close();
            return localStorage.getItem('draft');
        )JS");
        ASSERT_EQ(stored, "INT. KITCHEN - NIGHT");
    }
    {
        HostWindow second(storage, {});
        ASSERT_TRUE(second.wait_for_load());
        // The version is again 1 and there is no upgrade handler. If the database had been lost,
        // open would create an empty one and the transaction on 'media' would throw.
        Json restored = second.run(R"JS(
            const db = await new Promise((resolve, reject) => {
                const request = indexedDB.open('quillane-test', 1);
                request.onsuccess = () => resolve(request.result);
                request.onerror = () => reject(request.error);
            });
            const frame = await new Promise((resolve, reject) => {
                const request = db.transaction('media').objectStore('media').get('frame-1');
                request.onsuccess = () => resolve(request.result);
                request.onerror = () => reject(request.error);
            });
            db.close();
            return {draft: localStorage.getItem('draft'), frame};
        )JS");
        EXPECT_EQ(restored, Json({{"draft", "INT. KITCHEN - NIGHT"}, {"frame", "frame-1 bytes"}}));
    }
    // The data must have gone into the folder that was passed in.
    EXPECT_TRUE(std::filesystem::exists(storage / "data"));
    std::filesystem::remove_all(storage);
}
