/*
 * Reads files handed to the app and passes them to the page as events. add() turns a file into a
 * payload at once and queues it; flush() sends the queue if the page has a listener.
 * page_listens() calls flush() again when the page subscribes, which releases files that came too
 * early.
 */
#include "opened_files.h"

#include "crypto.h"

#include <string>

namespace quillane::host {

namespace {

constexpr char const* open_file_event = "open-file";

// The fallback goes through g_filename_display_name because a raw file name need not be UTF-8, and
// the name ends up in JSON.
std::string display_name(GFile* file, GFileInfo* info)
{
    if (info && g_file_info_has_attribute(info, G_FILE_ATTRIBUTE_STANDARD_DISPLAY_NAME))
        return g_file_info_get_display_name(info);
    char* base = g_file_get_basename(file);
    std::string name = base ? base : "";
    g_free(base);
    char* shown = g_filename_display_name(name.c_str());
    name = shown;
    g_free(shown);
    return name;
}

}

Json opened_file_payload(GFile* file)
{
    GError* error = nullptr;
    GFileInfo* info = g_file_query_info(file,
        G_FILE_ATTRIBUTE_STANDARD_DISPLAY_NAME "," G_FILE_ATTRIBUTE_STANDARD_TYPE "," G_FILE_ATTRIBUTE_STANDARD_SIZE,
        G_FILE_QUERY_INFO_NONE, nullptr, &error);
    // Cleared because the same variable is passed to GLib again below, which expects it to be
    // null.
    g_clear_error(&error);
    Json payload = {{"name", display_name(file, info)}};
    // Only plain files: reading a pipe or a device could wait for ever on the window's thread.
    bool regular = info && g_file_info_get_file_type(info) == G_FILE_TYPE_REGULAR;
    // Worked out before info is released. A file of exactly max_bytes still passes.
    bool too_large = regular && static_cast<std::uint64_t>(g_file_info_get_size(info)) > OpenedFiles::max_bytes;
    if (info)
        g_object_unref(info);
    if (!regular) {
        payload["problem"] = "unreadable";
        return payload;
    }
    if (too_large) {
        payload["problem"] = "too-large";
        return payload;
    }
    char* contents = nullptr;
    gsize length = 0;
    if (!g_file_load_contents(file, nullptr, &contents, &length, nullptr, &error)) {
        g_clear_error(&error);
        payload["problem"] = "unreadable";
        return payload;
    }
    // It may have grown since it was measured.
    if (length > OpenedFiles::max_bytes)
        payload["problem"] = "too-large";
    else
        payload["data"] = base64_encode(std::string_view(contents, length));
    g_free(contents);
    return payload;
}

OpenedFiles::OpenedFiles(EventHub& events)
    : m_events(events)
{
}

void OpenedFiles::add(GFile* file)
{
    m_waiting.push_back(opened_file_payload(file));
    flush();
}

void OpenedFiles::page_listens(std::string_view event)
{
    // The page subscribes to other events too; those leave the queue alone.
    if (event == open_file_event)
        flush();
}

void OpenedFiles::flush()
{
    // With no listener the payloads stay queued, in the order they were added.
    if (!m_events.has_listeners(open_file_event))
        return;
    for (Json& payload : m_waiting) {
        // For whoever follows a launch's files with G_MESSAGES_DEBUG=Quillane.
        g_log("Quillane", G_LOG_LEVEL_DEBUG, "handed %s to the page", payload.value("name", "").c_str());
        m_events.emit(open_file_event, std::move(payload));
    }
    // The loop has moved the payloads out, so the emptied entries must go or they would be sent
    // next time.
    m_waiting.clear();
}

}
