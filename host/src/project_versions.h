#pragma once

#include "answer.h"
#include "keychain.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quillane::host {

/// Milliseconds since 1970-01-01 UTC, 0 before it. Injected so that tests can step time.
using Clock = std::function<std::int64_t()>;
std::int64_t system_clock_ms();

inline constexpr std::int64_t version_interval_ms = 600'000;
inline constexpr std::size_t newest_versions_kept = 12;
inline constexpr std::size_t daily_versions_kept = 30;

/// The stamp of a version file name: the decimal number (an optional "+" first) between the last dot
/// before ".quillane" and that extension; nothing when there is none or it needs more than 128 bits.
std::optional<unsigned __int128> version_stamp(std::string_view file_name);

/// The file name of a version of the project whose file stem is `stem`, made at `now`.
std::string version_file_name(std::string const& stem, std::int64_t now);

/// Before a save replaces the project file of `stem`: a copy of it in the versions folder, at most one
/// every ten minutes, then the recent and daily thinning. Best effort: nothing here fails the save.
/// The caller holds the project's save lock.
void keep_version(std::string const& stem, std::int64_t now);

/// `list_backups` and `load_backup`.
Answer list_backups(std::string const& name);
Answer load_backup(Keychain&, std::string const& name, std::string const& file);

}
