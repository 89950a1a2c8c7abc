#pragma once

#include "answer.h"
#include "command_table.h"

#include <functional>
#include <optional>
#include <string>

namespace quillane::host {

inline constexpr char const* backup_folder_title = "Choose where Quillane keeps backups";

/// What the folder picker gave: nothing chosen (cancelled), or a path, empty when the chosen item has
/// none (a folder behind a network location).
struct FolderChoice {
    bool cancelled = true;
    std::string path;
};

/// Shows the folder picker and waits for the user. Called off the main thread.
using FolderPicker = std::function<FolderChoice()>;

/// The desktop's folder chooser, shown from the main thread while the caller waits on its own.
FolderChoice pick_folder_in_window();

/// The backup folder commands; every call reads the settings file afresh.
Answer backup_folder();
Answer choose_backup_folder(FolderPicker const&);
Answer clear_backup_folder();
Answer write_backup(Json const& files);

/// Whether `name` may be written into the backup folder: a stem of 1 to 120 bytes of ASCII letters,
/// digits, spaces, "-", "_", "(" and ")" without white space at either end, and one of the four
/// extensions.
bool is_valid_backup_file_name(std::string_view name);

void add_backup_commands(CommandTable&, FolderPicker);

}
