#pragma once

#include <optional>
#include <string>

namespace quillane::host {

/// The chosen backup folder from `backup-folder.json` in the app's configuration folder; nothing when
/// none is chosen or the file is missing, unreadable or malformed.
std::optional<std::string> read_backup_folder();

/// Writes `{"folder":…}` (a path, or null to clear it) through a temporary file that is flushed and
/// renamed over the old one, so a crash never leaves half a file. A sentence when that fails.
std::optional<std::string> write_backup_folder(std::optional<std::string> const& folder);

}
