/*
 * Fixed English texts for the host to return when a request fails, grouped by the area they belong
 * to. They are inline constexpr, so many source files can include them and share one definition. A
 * function that reports failure as an optional string, like write_backup_folder, returns one of
 * them directly, and it is copied into the string.
 */
#pragma once

// The sentences of the project store, its versions, the backups, the secrets and the settings.
namespace quillane::host::messages {

inline constexpr char const* no_app_data_folder = "No app data folder";
inline constexpr char const* projects_folder_not_created = "Could not create the projects folder";
inline constexpr char const* projects_not_listed = "Could not list projects";
// The text spells out the allowed characters, so it has to change together with the rule it
// describes.
inline constexpr char const* bad_project_name = "Project names may use letters, numbers, spaces, - and _";
inline constexpr char const* project_not_found = "Project not found";
inline constexpr char const* project_file_too_large = "Project file is too large";
inline constexpr char const* project_unreadable = "Could not read the project";
inline constexpr char const* project_damaged = "The project file is damaged";
// Kept apart from project_damaged: this one points to the machine or user the file came from, not
// to its content.
inline constexpr char const* project_foreign = "This project was encrypted on another Mac or under another user";
// Speaks of a project about to be saved, where project_file_too_large speaks of a file that
// already exists.
inline constexpr char const* project_too_large = "Project is too large to save";
inline constexpr char const* project_not_encrypted = "Could not encrypt the project";
inline constexpr char const* project_not_written = "Could not write the project";

inline constexpr char const* version_gone = "That earlier version no longer exists";
inline constexpr char const* version_unreadable = "Could not read that version";
inline constexpr char const* version_too_large = "That version is too large";

inline constexpr char const* folder_unusable = "That folder can't be used";
inline constexpr char const* backup_folder_missing = "The backup folder isn't available. Is the drive connected?";
inline constexpr char const* backup_name_unexpected = "A backup file had an unexpected name";
inline constexpr char const* backup_damaged = "A backup file was damaged";
inline constexpr char const* backup_too_large = "A backup file was too large";
inline constexpr char const* backup_not_written = "Could not write to the backup folder";

inline constexpr char const* keychain_unavailable = "Keychain unavailable";
inline constexpr char const* file_key_damaged = "The file key in the Keychain is damaged";
inline constexpr char const* file_key_not_saved = "Could not save the file key in the Keychain";
inline constexpr char const* keychain_unreachable = "Could not reach the Keychain";

inline constexpr char const* unknown_secret = "Unknown secret";
inline constexpr char const* secret_too_large = "Secret too large";
inline constexpr char const* keychain_not_read = "Could not read the keychain";
inline constexpr char const* keychain_not_saved = "Could not save to the keychain";
inline constexpr char const* keychain_not_updated = "Could not update the keychain";

// Returned by write_backup_folder before it touches the disk, when there is no configuration
// folder to write in.
inline constexpr char const* no_settings_folder = "No settings folder";
inline constexpr char const* settings_folder_not_created = "Could not create the settings folder";
// Returned when the folder is there but replacing the settings file failed.
inline constexpr char const* setting_not_saved = "Could not save the setting";

}
