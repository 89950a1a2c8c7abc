#include "project_versions.h"

#include "atomic_file.h"
#include "crypto.h"
#include "folder_listing.h"
#include "project_name.h"
#include "project_store.h"
#include "store_messages.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>
#include <vector>

namespace quillane::host {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view extension = ".quillane";
constexpr std::int64_t day_ms = 86'400'000;

fs::path versions_dir()
{
    return projects_dir() / "backups";
}

// The temporary copy's name begins with a dot and ends with ".tmp": it never parses as a version and
// never belongs to a project's list, so a copy cut short by a crash is neither kept nor restored.
std::string copy_prefix(std::string const& stem)
{
    return "." + stem + ".";
}

bool belongs_to(std::string_view file_name, std::string const& stem)
{
    return file_name.size() > stem.size() && file_name.starts_with(stem) && file_name[stem.size()] == '.'
        && file_name.ends_with(extension);
}

// The names of the versions of `stem`, ascending (oldest first); nothing when the folder can't be listed.
std::optional<std::vector<std::string>> versions_of(std::string const& stem)
{
    auto names = folder_entry_names(versions_dir());
    if (!names)
        return std::nullopt;
    std::erase_if(*names, [&](std::string const& name) { return !belongs_to(name, stem); });
    std::sort(names->begin(), names->end());
    return names;
}

// Keeps the 12 newest stamps and the newest of each of the 30 latest days; deletes the other versions.
void prune(std::string const& stem)
{
    auto names = versions_of(stem);
    if (!names)
        return;
    std::vector<unsigned __int128> stamps;
    for (auto const& name : *names)
        if (auto stamp = version_stamp(name))
            stamps.push_back(*stamp);
    std::sort(stamps.begin(), stamps.end(), std::greater<>());
    std::set<unsigned __int128> keep(stamps.begin(), stamps.begin() + std::min(stamps.size(), newest_versions_kept));
    std::vector<unsigned __int128> days;
    for (auto stamp : stamps) {
        auto day = stamp / day_ms;
        if (std::find(days.begin(), days.end(), day) != days.end())
            continue;
        days.push_back(day);
        if (days.size() > daily_versions_kept)
            break;
        keep.insert(stamp);
    }
    std::error_code error;
    for (auto const& name : *names)
        if (auto stamp = version_stamp(name); stamp && !keep.contains(*stamp))
            fs::remove(versions_dir() / name, error);
}

// Copies left by a version step that was killed; the caller holds the project's save lock.
void remove_leftover_copies(std::vector<std::string> const& names, std::string const& stem)
{
    std::error_code error;
    for (auto const& name : names)
        if (is_temporary_file(name, copy_prefix(stem)))
            fs::remove(versions_dir() / name, error);
}

}

std::int64_t system_clock_ms()
{
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
    return std::max<std::int64_t>(ms.count(), 0);
}

std::optional<unsigned __int128> version_stamp(std::string_view file_name)
{
    if (!is_valid_utf8(file_name) || !file_name.ends_with(extension))
        return std::nullopt;
    auto before = file_name.substr(0, file_name.size() - extension.size());
    auto dot = before.rfind('.');
    if (dot == std::string_view::npos)
        return std::nullopt;
    auto digits = before.substr(dot + 1);
    if (digits.starts_with('+'))
        digits.remove_prefix(1);
    if (digits.empty())
        return std::nullopt;
    unsigned __int128 value = 0;
    constexpr auto most = ~static_cast<unsigned __int128>(0);
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        unsigned digit = static_cast<unsigned>(c - '0');
        if (value > (most - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

std::string version_file_name(std::string const& stem, std::int64_t now)
{
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%015lld", static_cast<long long>(std::max<std::int64_t>(now, 0)));
    return stem + "." + stamp + std::string(extension);
}

void keep_version(std::string const& stem, std::int64_t now)
{
    now = std::max<std::int64_t>(now, 0);
    fs::path file = projects_dir() / (stem + std::string(extension));
    std::error_code error;
    if (!fs::exists(file, error))
        return;
    auto all = folder_entry_names(versions_dir());
    if (!all)
        return;
    remove_leftover_copies(*all, stem);
    // The newest stamp not ahead of the clock: one ahead (a clock set back, a folder from another machine)
    // would otherwise stop versions until that time comes.
    auto now_stamp = static_cast<unsigned __int128>(now);
    std::optional<unsigned __int128> newest;
    for (auto const& name : *all)
        if (belongs_to(name, stem))
            if (auto stamp = version_stamp(name); stamp && *stamp <= now_stamp && (!newest || *stamp > *newest))
                newest = stamp;
    if (newest && now_stamp - *newest < static_cast<unsigned __int128>(version_interval_ms))
        return;
    std::string bytes;
    if (read_whole_file(file, bytes))
        replace_file(versions_dir() / version_file_name(stem, now), copy_prefix(stem), bytes);
    prune(stem);
}

Answer list_backups(std::string const& name)
{
    if (auto error = make_project_folders())
        return Answer::error(*error);
    if (!is_valid_project_name(name))
        return Answer::error(messages::bad_project_name);
    return Answer::ok(Json(versions_of(project_file_stem(name)).value_or(std::vector<std::string>())));
}

Answer load_backup(Keychain& keychain, std::string const& name, std::string const& file)
{
    if (auto error = make_project_folders())
        return Answer::error(*error);
    if (!is_valid_project_name(name))
        return Answer::error(messages::bad_project_name);
    auto names = versions_of(project_file_stem(name)).value_or(std::vector<std::string>());
    // Only a listed name: a path or another project's version is not one.
    if (std::find(names.begin(), names.end(), file) == names.end())
        return Answer::error(messages::version_gone);
    fs::path path = versions_dir() / file;
    std::error_code error;
    auto size = fs::file_size(path, error);
    if (error)
        return Answer::error(messages::version_unreadable);
    if (size > max_project_file_bytes)
        return Answer::error(messages::version_too_large);
    auto text = read_project_file(keychain, path);
    if (text.index() == 1) {
        auto const& message = std::get<1>(text);
        return Answer::error(message.starts_with("Could not read") ? messages::version_unreadable : message);
    }
    return Answer::ok(std::move(std::get<0>(text)));
}

}
