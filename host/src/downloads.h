#pragma once

#include <webkit2/webkit2.h>

#include <filesystem>
#include <string_view>

namespace quillane::host {

/// The user's Downloads folder: the XDG one, else "Downloads" in the home folder.
std::filesystem::path downloads_folder();

/// Where a download named `suggested` goes in `folder`: the name without any folder part, made unique
/// ("Night.fdx", then "Night (2).fdx"…) by creating the file there, so an earlier export is never
/// overwritten. Empty when no name could be taken.
std::filesystem::path reserve_download_path(std::filesystem::path const& folder, std::string_view suggested);

/// Files the page hands over as downloads (its exports) are written into the Downloads folder by
/// `reserve_download_path`. Each outcome reaches the page as the host event "download":
/// {state: "finished", path} or {state: "failed", name, reason}.
void handle_downloads(WebKitWebContext*);

}
