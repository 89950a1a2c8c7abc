#pragma once

#include "answer.h"
#include "command_table.h"
#include "keychain.h"
#include "project_versions.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

namespace quillane::host {

inline constexpr std::size_t max_project_text_bytes = 64u << 20;
inline constexpr std::uintmax_t max_project_file_bytes = (64u << 20) + 64;

/// The magic at the start of an encrypted project file.
inline constexpr std::string_view encrypted_file_magic {"QLENC1\n", 7};

/// `projects` in the app's data folder; its `backups` folder holds the timed versions. Empty when there
/// is no data folder.
std::filesystem::path projects_dir();

/// Makes the projects folder and its versions folder; a sentence when that fails.
std::optional<std::string> make_project_folders();

/// The project text in a file, encrypted ("QLENC1\n", nonce, ciphertext, tag) or plain UTF-8; or a
/// sentence. Shared with the reader of earlier versions.
std::variant<std::string, std::string> read_project_file(Keychain&, std::filesystem::path const& file);

/// The project commands; every call reads the folder afresh.
Answer list_projects();
Answer load_project(Keychain&, std::string const& name);
/// A save over an existing file first keeps a version of it, stamped by `clock`.
Answer save_project(Keychain&, std::string const& name, std::string const& contents, Clock const& clock = system_clock_ms);

void add_store_commands(CommandTable&, Keychain&);

}
