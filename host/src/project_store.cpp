/*
 * Lists, loads and saves projects as files in the projects folder and registers the commands for
 * it. Saving encrypts the text, then takes the project's lock, clears leftovers, keeps a version
 * and replaces the file. Loading finds the file, checks its size and lets read_project_file
 * decrypt it, or take it as plain text if it lacks the encryption mark. Files written by a save
 * start with encrypted_file_magic, followed by the sealed bytes.
 */
#include "project_store.h"

#include "atomic_file.h"
#include "crypto.h"
#include "file_key.h"
#include "folder_listing.h"
#include "paths.h"
#include "project_name.h"
#include "project_versions.h"
#include "store_messages.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

namespace quillane::host {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view extension = ".quillane";
constexpr std::size_t header_bytes = encrypted_file_magic.size() + gcm_nonce_bytes;


// "Novel" gives ".Novel.". Saving and clean-up must use the same prefix, or leftovers would not be
// found.
std::string temporary_prefix(std::string const& stem)
{
    return "." + stem + ".";
}

// One save in flight per project: saves of one project queue here, saves of different ones run freely.
std::mutex& save_lock(std::string const& stem)
{
    // registry_lock guards only the map. Entries are not removed, so the returned mutex stays
    // valid after that guard is released.
    static std::mutex registry_lock;
    static std::map<std::string, std::unique_ptr<std::mutex>> locks;
    std::lock_guard guard(registry_lock);
    auto& lock = locks[stem];
    if (!lock)
        lock = std::make_unique<std::mutex>();
    return *lock;
}

// Temporary files of this project left by a save that was killed; the caller holds the project's lock.
void remove_leftovers(std::string const& stem)
{
    // Clean-up is best effort: a folder that can't be listed counts as empty and a failed removal
    // is ignored.
    std::error_code error;
    std::string prefix = temporary_prefix(stem);
    for (auto const& name : folder_entry_names(projects_dir()).value_or(std::vector<std::string>()))
        if (is_temporary_file(name, prefix))
            fs::remove(projects_dir() / name, error);
}

// The file of a project: the device-name form, or a file saved under the bare name before that form.
fs::path project_file(std::string const& name)
{
    fs::path file = projects_dir() / (project_file_stem(name) + std::string(extension));
    fs::path bare = projects_dir() / (name + std::string(extension));
    std::error_code error;
    // For most names both paths are equal and the disk isn't asked. For "CON" they are
    // "CON~.quillane" and "CON.quillane"; the bare one is used only while the marked one doesn't
    // exist.
    if (file != bare && !fs::exists(file, error) && fs::exists(bare, error))
        return bare;
    return file;
}

}

std::optional<std::string> make_project_folders()
{
    // Must come first: with an empty data folder the path below would be the relative "backups",
    // created in the working directory.
    if (app_data_dir().empty())
        return messages::no_app_data_folder;
    std::error_code error;
    fs::create_directories(projects_dir() / "backups", error);
    if (error)
        return messages::projects_folder_not_created;
    return std::nullopt;
}

fs::path projects_dir()
{
    fs::path data = app_data_dir();
    return data.empty() ? data : data / "projects";
}

// Index 0 holds the text, index 1 the sentence saying why there is none.
std::variant<std::string, std::string> read_project_file(Keychain& keychain, fs::path const& file)
{
    using Result = std::variant<std::string, std::string>;
    std::string bytes;
    if (!read_whole_file(file, bytes))
        return Result(std::in_place_index<1>, messages::project_unreadable);
    // A file without the mark is read as plain text, and the keychain isn't touched for it.
    if (!std::string_view(bytes).starts_with(encrypted_file_magic)) {
        if (!is_valid_utf8(bytes))
            return Result(std::in_place_index<1>, messages::project_unreadable);
        return Result(std::in_place_index<0>, std::move(bytes));
    }
    auto key = file_key(keychain);
    if (auto* error = std::get_if<std::string>(&key))
        return Result(std::in_place_index<1>, std::move(*error));
    // Too short to hold the mark and the nonce, so it is reported as damaged before decryption is
    // tried.
    if (bytes.size() < header_bytes)
        return Result(std::in_place_index<1>, messages::project_damaged);
    auto text = gcm_open(std::get<FileKey>(key).bytes, std::string_view(bytes).substr(encrypted_file_magic.size()));
    // A failed GCM check can't tell another key from altered bytes; both get this answer.
    if (!text)
        return Result(std::in_place_index<1>, messages::project_foreign);
    if (!is_valid_utf8(*text))
        return Result(std::in_place_index<1>, messages::project_damaged);
    return Result(std::in_place_index<0>, std::move(*text));
}

Answer list_projects()
{
    if (auto error = make_project_folders())
        return Answer::error(*error);
    auto file_names = folder_entry_names(projects_dir());
    if (!file_names)
        return Answer::error(messages::projects_not_listed);
    std::set<std::string> names;
    for (auto const& file_name : *file_names) {
        // Names that aren't UTF-8 are skipped, as they could not be written out as JSON.
        if (!is_valid_utf8(file_name) || !file_name.ends_with(extension))
            continue;
        // The set merges "CON.quillane" and "CON~.quillane" into the single project "CON".
        if (auto name = project_name_of_stem(std::string_view(file_name).substr(0, file_name.size() - extension.size())))
            names.insert(std::move(*name));
    }
    // std::set orders std::string by unsigned bytes.
    return Answer::ok(Json(std::vector<std::string>(names.begin(), names.end())));
}

Answer load_project(Keychain& keychain, std::string const& name)
{
    if (auto error = make_project_folders())
        return Answer::error(*error);
    // Valid names contain no "/" or ".", so the path built from one stays inside the projects
    // folder.
    if (!is_valid_project_name(name))
        return Answer::error(messages::bad_project_name);
    fs::path file = project_file(name);
    std::error_code error;
    auto size = fs::file_size(file, error);
    if (error)
        return Answer::error(messages::project_not_found);
    // Checked before reading, so that an oversized file isn't pulled into memory.
    if (size > max_project_file_bytes)
        return Answer::error(messages::project_file_too_large);
    auto text = read_project_file(keychain, file);
    if (text.index() == 1)
        return Answer::error(std::get<1>(text));
    return Answer::ok(std::move(std::get<0>(text)));
}

// Everything that can be refused early, including the key and the encryption, is settled before
// the lock is taken and the folder's files are touched.
Answer save_project(Keychain& keychain, std::string const& name, std::string const& contents, Clock const& clock)
{
    if (contents.size() > max_project_text_bytes)
        return Answer::error(messages::project_too_large);
    if (auto error = make_project_folders())
        return Answer::error(*error);
    if (!is_valid_project_name(name))
        return Answer::error(messages::bad_project_name);
    auto key = file_key(keychain);
    if (auto* error = std::get_if<std::string>(&key))
        return Answer::error(*error);
    auto sealed = gcm_seal(std::get<FileKey>(key).bytes, contents);
    if (!sealed)
        return Answer::error(messages::project_not_encrypted);
    std::string file_bytes;
    file_bytes.reserve(encrypted_file_magic.size() + sealed->size());
    file_bytes.append(encrypted_file_magic);
    file_bytes.append(*sealed);
    // Frees the sealed copy now that file_bytes holds it, so that large projects aren't kept twice
    // during the write.
    sealed.reset();

    std::string stem = project_file_stem(name);
    // Held until the function returns. remove_leftovers relies on it: without the lock it could
    // delete the temporary file of another save of this project.
    std::lock_guard guard(save_lock(stem));
    remove_leftovers(stem);
    // Has to run before replace_file, while the previous contents are still in place.
    keep_version(stem, clock());
    // Writes the marked form even if the project was loaded from a bare device name; project_file
    // prefers this file from then on.
    if (!replace_file(projects_dir() / (stem + std::string(extension)), temporary_prefix(stem), file_bytes))
        return Answer::error(messages::project_not_written);
    return Answer::ok();
}

// The commands hold the keychain by reference, so it must outlive the table.
void add_store_commands(CommandTable& table, Keychain& keychain)
{
    table.add({"list_projects", {}, [](Args const&) { return list_projects(); }});
    table.add({"load_project", {{"name", ArgType::Text}},
        [&keychain](Args const& args) { return load_project(keychain, args.text("name")); }});
    table.add({"save_project", {{"name", ArgType::Text}, {"contents", ArgType::Text}},
        [&keychain](Args const& args) { return save_project(keychain, args.text("name"), args.text("contents")); }});
    table.add({"list_backups", {{"name", ArgType::Text}}, [](Args const& args) { return list_backups(args.text("name")); }});
    table.add({"load_backup", {{"name", ArgType::Text}, {"file", ArgType::Text}},
        [&keychain](Args const& args) { return load_backup(keychain, args.text("name"), args.text("file")); }});
}

}
