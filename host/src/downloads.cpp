/*
 * Hooks into a web context's downloads, picks an unused name for them in the Downloads folder and
 * tells the page how they end. `decide_destination` has `reserve_download_path` create an empty
 * file to hold the name, and the failed and finished handlers report the outcome. The handlers
 * share a "quillane-failed" mark on the download object, so that a failure is told once and is not
 * followed by a success.
 */
#include "downloads.h"

#include "events.h"

#include <glib.h>

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <system_error>
#include <unistd.h>

namespace quillane::host {

namespace {

constexpr int max_numbered_copies = 999;

std::string plain_name(std::string_view suggested)
{
    // Only the last part of whatever path the name carries; never a name that means a folder.
    auto slash = suggested.find_last_of("/\\");
    std::string name(slash == std::string_view::npos ? suggested : suggested.substr(slash + 1));
    // A zero byte would end the name early once the path is passed on as a C string.
    std::erase(name, '\0');
    if (name.empty() || name == "." || name == "..")
        name = "download";
    return name;
}

bool create_exclusively(std::filesystem::path const& path)
{
    // O_EXCL makes the test and the creation one step, so two downloads cannot both take a name.
    // On failure errno stays set for reserve_download_path to read.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

Json named(std::string_view state, WebKitDownload* download)
{
    Json payload {{"state", state}};
    if (char const* destination = webkit_download_get_destination(download))
        payload["path"] = destination;
    return payload;
}

gboolean decide_destination(WebKitDownload* download, gchar* suggested, gpointer)
{
    std::filesystem::path path = reserve_download_path(downloads_folder(), suggested ? suggested : "");
    if (path.empty()) {
        emit_event("download", {{"state", "failed"}, {"name", plain_name(suggested ? suggested : "")},
                                   {"reason", "The Downloads folder can't take the file."}});
        // Marked before cancelling, because WebKit reports a cancelled download as failed too, and
        // download_failed would send a second event.
        g_object_set_data(G_OBJECT(download), "quillane-failed", GINT_TO_POINTER(1));
        webkit_download_cancel(download);
        return TRUE;
    }
    // The empty file reserved the name; the download fills it.
    webkit_download_set_allow_overwrite(download, TRUE);
    webkit_download_set_destination(download, path.c_str());
    return TRUE;
}

void download_failed(WebKitDownload* download, GError* error, gpointer)
{
    if (g_object_get_data(G_OBJECT(download), "quillane-failed"))
        return;
    g_object_set_data(G_OBJECT(download), "quillane-failed", GINT_TO_POINTER(1));
    Json payload = named("failed", download);
    payload["reason"] = error ? error->message : "";
    if (char const* destination = webkit_download_get_destination(download)) {
        payload["name"] = std::filesystem::path(destination).filename().string();
        // Leave no empty or partial file behind under the export's name.
        std::error_code ignored;
        std::filesystem::remove(destination, ignored);
    }
    emit_event("download", std::move(payload));
}

void download_finished(WebKitDownload* download, gpointer)
{
    // A failure is followed by "finished" too; it has been told already.
    if (!g_object_get_data(G_OBJECT(download), "quillane-failed"))
        emit_event("download", named("finished", download));
}

void download_started(WebKitWebContext*, WebKitDownload* download, gpointer)
{
    // The signal arrives before the destination is asked for, so handlers connected here see the
    // whole course of the download.
    g_signal_connect(download, "decide-destination", G_CALLBACK(decide_destination), nullptr);
    g_signal_connect(download, "failed", G_CALLBACK(download_failed), nullptr);
    g_signal_connect(download, "finished", G_CALLBACK(download_finished), nullptr);
}

}

std::filesystem::path downloads_folder()
{
    if (char const* xdg = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD))
        return xdg;
    return std::filesystem::path(g_get_home_dir()) / "Downloads";
}

std::filesystem::path reserve_download_path(std::filesystem::path const& folder, std::string_view suggested)
{
    std::error_code error;
    // The error is not read here: if the folder is still missing, the exclusive create below fails
    // with something other than EEXIST and the result is an empty path.
    std::filesystem::create_directories(folder, error);
    std::filesystem::path name = plain_name(suggested);
    // The split is at the last dot, so a second "Night.tar.gz" becomes "Night.tar (2).gz". A
    // leading dot belongs to the stem: ".env" becomes ".env (2)".
    std::string stem = name.stem().string();
    std::string extension = name.extension().string();
    for (int copy = 1; copy <= max_numbered_copies; ++copy) {
        std::filesystem::path path
            = folder / (copy == 1 ? name.string() : stem + " (" + std::to_string(copy) + ")" + extension);
        if (create_exclusively(path))
            return path;
        // Only a taken name is worth another number; a missing permission or a full disk would
        // stop the next one as well.
        if (errno != EEXIST)
            return {};
    }
    // All names up to number 999 are taken; the caller sees the same empty path as for an error.
    return {};
}

void handle_downloads(WebKitWebContext* web_context)
{
    g_signal_connect(web_context, "download-started", G_CALLBACK(download_started), nullptr);
}

}
