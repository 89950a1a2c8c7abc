#pragma once

#include "events.h"

#include <gio/gio.h>

#include <cstdint>
#include <vector>

namespace quillane::host {

/// Files the desktop hands the app (`quillane-desktop FILE`, a script opened from the file manager, or
/// a second launch passing its files to the running window) reach the page as the event "open-file",
/// which opens each as File › Open would. They wait here until the page listens, so that a file given
/// at start-up isn't lost while the page loads. The host reads them: the page can't reach paths.
class OpenedFiles {
public:
    /// The page's own limit for a file it opens.
    static constexpr std::uint64_t max_bytes = 52'428'800;

    explicit OpenedFiles(EventHub&);

    /// Reads the file now and sends it to the page as soon as the page listens.
    void add(GFile*);

    /// Called whenever the page subscribes to an event: sends what waits once it listens for files.
    void page_listens(std::string_view event);

private:
    void flush();

    EventHub& m_events;
    std::vector<Json> m_waiting;
};

/// The event's payload: {name, data} with the bytes in Base64, or {name, problem} with "unreadable" or
/// "too-large" when the page should say it couldn't open the file.
Json opened_file_payload(GFile*);

}
