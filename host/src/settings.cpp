/*
 * Keeps a single setting, the backup folder, as a small JSON object in the app's configuration
 * folder. Reading answers a missing, malformed or empty setting alike with nothing. Writing gives
 * each failing step its own sentence, and nothing means success.
 */
#include "settings.h"

#include "answer.h"
#include "atomic_file.h"
#include "paths.h"
#include "store_messages.h"

#include <fstream>
#include <sstream>

namespace quillane::host {

namespace {

constexpr char const* file_name = "backup-folder.json";

}

std::optional<std::string> read_backup_folder()
{
    auto config = app_config_dir();
    if (config.empty())
        return std::nullopt;
    std::ifstream file(config / file_name, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::stringstream text;
    text << file.rdbuf();
    // With exceptions off, malformed text becomes a discarded value, which is not an object, so
    // the check below turns it away.
    Json setting = Json::parse(text.str(), nullptr, false);
    if (!setting.is_object() || !setting.contains("folder") || !setting["folder"].is_string())
        return std::nullopt;
    auto folder = setting["folder"].get<std::string>();
    if (folder.empty())
        return std::nullopt;
    return folder;
}

std::optional<std::string> write_backup_folder(std::optional<std::string> const& folder)
{
    Json setting = {{"folder", folder ? Json(*folder) : Json(nullptr)}};
    std::string text = setting.dump();
    auto config = app_config_dir();
    if (config.empty())
        return messages::no_settings_folder;
    std::error_code error;
    // A folder that already exists is no error here.
    std::filesystem::create_directories(config, error);
    if (error)
        return messages::settings_folder_not_created;
    if (!replace_file(config / file_name, std::string(".") + file_name + ".", text))
        return messages::setting_not_saved;
    return std::nullopt;
}

}
